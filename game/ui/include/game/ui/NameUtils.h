/*
 * Turns a list of identifiers into string constants that the screens use as control names, view
 * names and scene names. Since the text comes from the identifier itself, renaming a constant also
 * changes the string that is looked up.
 */
#pragma once

// The names shared by code and content; each constant's value is its own name.
struct NameUtils {
// The # operator makes a string of the argument, so NAME(Hug) declares Hug with the value "Hug".
#define NAME(n) static constexpr const char* n = #n;
    NAME(ButtonStart) NAME(ButtonFittingRoom) NAME(ButtonBack) NAME(ButtonProposal) NAME(ButtonHug)
    NAME(ButtonKiss) NAME(ButtonBackHug) NAME(ButtonClaim) NAME(ButtonMultipleClaim) NAME(ButtonPayDiamond)
    NAME(ButtonFree) NAME(ButtonLoseit) NAME(ButtonTryAgain) NAME(ButtonSkip) NAME(ButtonNext)
    NAME(ButtonSound) NAME(SoundTxt)
    NAME(MainView) NAME(GamingView) NAME(FittingRoomView) NAME(PunishmentSelectView) NAME(NewUnlockPopup)
    NAME(Hair) NAME(Top) NAME(Pants) NAME(Shoes) NAME(Hat) NAME(Dec)
    NAME(EndTrigger)
    NAME(TitleTxt) NAME(ThemeImg) NAME(LevelTxt) NAME(PlayerScoreTxt) NAME(NpcScoreTxt)
    NAME(DiamondCountTxt) NAME(ChampionCountTxt) NAME(MaskCloth) NAME(Cloth) NAME(ClothIcon) NAME(Icon)
    NAME(Proposal) NAME(Hug) NAME(Kiss) NAME(BackHug)
#undef NAME
};
