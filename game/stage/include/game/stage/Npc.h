#pragma once
#include <string>

#include "game/stage/BaseCharacter.h"

// The rival girl: dresses at random from the first three choices the player sees, walks her
// own show after the player's, and drops into the water when the player wins.
class Npc : public BaseCharacter {
public:
    ENGINE_COMPONENT(Npc)

    std::string npcSelectClothName;

    void RandomSwapCloth();
    void SetScoreCard();
    void NpcStartShow();
    void NpcStartShowMove();
    void EndNpcShow();
    void DropWater();
    void PlayDropWater();
    void StopDropWater();

private:
    void OnShowSpotReached();
    void SetGravity(bool on);
};
