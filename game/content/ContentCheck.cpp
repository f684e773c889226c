/*
 * Checks the clothing catalogue and the levels against the rules that dressing up and offering
 * choices rely on, and reports breaches with the file, the entry and the rule. Checking goes on
 * after a failure, so one run can list many of them. CheckCatalogue looks at the ResLib by itself,
 * CheckLevels at the levels against that library, and both put clothing names through
 * CheckClothName. The library must have its sprites and board templates filled in before the
 * levels are checked.
 */
#include "game/content/ContentCheck.h"

#include <algorithm>
#include <set>

#include "engine/assets/ContentReport.h"

namespace ContentCheck {
namespace {

const char* const kKindWords[] = {"hair", "top", "pants", "shoes", "hat", "handheld"};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Rules 1 and 3: a kind token in second place, and no kind word anywhere else in the name.
// False when the name breaks one, so later rules that read its kind are not checked.
bool CheckClothName(const std::string& name, const std::string& file, const std::string& entry, engine::ContentReport& report) {
    const auto tokens = SplitName(name);
    if (tokens.size() < 2) {
        report.Fail(file, entry + " " + Quoted(name), "a clothing name needs at least two \"_\"-tokens");
        return false;
    }
    // The lookups compare the token exactly, so "Top" would pass the parse yet never be offered.
    const auto kind = ClothTypeOf(name);
    if (!kind || KindToken(*kind) != tokens[1]) {
        report.Fail(file, entry + " " + Quoted(name), "the second token must be one of hair, top, pants, shoes, hat, handheld");
        return false;
    }
    // The kind token itself is skipped. The rest is a case-sensitive substring search, so a word
    // that merely contains a kind fails too: "bus_hat_stop" is refused because "stop" contains
    // "top". The first match ends the check, giving one report per name.
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (i == 1) continue;
        for (const char* word : kKindWords)
            if (tokens[i].find(word) != std::string::npos) {
                report.Fail(file, entry + " " + Quoted(name),
                            "token " + Quoted(tokens[i]) + " contains the kind word " + Quoted(word) +
                                ", which would dress that kind too");
                return false;
            }
    }
    return true;
}

} // namespace

void CheckCatalogue(const Common::ResLib& lib, const std::string& file, engine::ContentReport& report) {
    std::set<std::string> seen;
    for (size_t i = 0; i < lib.clothSpriteList.size(); ++i) {
        const std::string& name = lib.clothSpriteList[i]->name;
        const std::string entry = "clothSpriteList[" + std::to_string(i) + "]";
        // The result is not needed: the duplicate rule below compares whole names, so it applies
        // to a malformed name as well.
        CheckClothName(name, file, entry, report);
        // insert gives false for a name already in the set, so the first use passes and each
        // repeat is reported: three equal names make two reports.
        if (!seen.insert(name).second) report.Fail(file, entry + " " + Quoted(name), "each picture name appears once");
    }
    for (size_t i = 0; i < lib.suitSpriteList.size(); ++i) {
        const std::string& name = lib.suitSpriteList[i];
        const std::string entry = "suitSpriteList[" + std::to_string(i) + "] " + Quoted(name);
        // The kind is looked at only once the picture is found, so a suit gets at most one report.
        if (!lib.GetSpriteByName(name)) report.Fail(file, entry, "a suit must be a picture of clothSpriteList");
        else if (KindTokenOf(name) != "top") report.Fail(file, entry, "a suit must be of kind \"top\"");
    }
    std::set<std::string> outfits;
    for (size_t i = 0; i < lib.manClothsList.size(); ++i) {
        const std::string& name = lib.manClothsList[i].name;
        const std::string entry = "manClothsList[" + std::to_string(i) + "] " + Quoted(name);
        // Independent of the duplicate rule below: "a_b" listed twice makes three reports, two for
        // the "_" and one for the repeat.
        if (name.empty() || name.find('_') != std::string::npos)
            report.Fail(file, entry, "an outfit name is non-empty and has no \"_\" (its pieces are named <outfit>_...)");
        if (!outfits.insert(name).second) report.Fail(file, entry, "each outfit name appears once");
    }
    // Checked after the loop, when the set holds the names of the whole list; an empty list fails
    // here too.
    if (!outfits.contains(Common::ResLib::kDefaultManCloth))
        report.Fail(file, "manClothsList",
                    std::string("the outfit \"") + Common::ResLib::kDefaultManCloth + "\", worn when none is selected, must exist");
}

void CheckLevels(const Common::ResLib& lib, const std::vector<std::shared_ptr<So::Level>>& levels, engine::ContentReport& report,
                 int choiceCount) {
    if (levels.empty()) report.Fail("data/Level", "(folder)", "at least one level is needed");
    for (const auto& level : levels) {
        const std::string file = "data/Level/" + level->name + ".json";
        if (level->dressUpArray.empty())
            report.Fail(file, "dressUpArray", "needs at least one entry: a match walks one board per entry");
        for (size_t i = 0; i < level->dressUpArray.size(); ++i) {
            const std::string& name = level->dressUpArray[i];
            const std::string entry = "dressUpArray[" + std::to_string(i) + "]";
            // A name that breaks the rules has no dependable kind, and the steps below read it.
            if (!CheckClothName(name, file, entry, report)) continue;
            if (!lib.GetSpriteByName(name)) {
                report.Fail(file, entry + " " + Quoted(name), "every dress-up entry must be a picture of the catalogue");
                continue;
            }
            // ClothTypeOf has a value here because CheckClothName passed. A kind whose template is
            // null counts as having no board, and the entry still goes on to the count of other
            // pieces.
            const ClothType kind = *ClothTypeOf(name);
            if (!lib.boardDic.contains(kind) || !lib.boardDic.at(kind))
                report.Fail(file, entry + " " + Quoted(name),
                            "the catalogue has no board template for kind " + std::string(ClothTypeName(kind)));
            // The HUD fills the other buttons with pieces of the same kind, and for tops of the same
            // family (suits with suits).
            const bool isTop = name.find("top") != std::string::npos;
            const bool suit = lib.IsSuit(name);
            int decoys = 0;
            for (const auto& sprite : lib.GetSpriteListByType(KindTokenOf(name))) {
                // The entry itself and the "default" pieces do not count as something to offer
                // beside it.
                if (sprite->name == name || sprite->name.find("default") != std::string::npos) continue;
                if (isTop && lib.IsSuit(sprite->name) != suit) continue;
                ++decoys;
            }
            // One button holds the entry itself, hence the minus one. With choiceCount 3, a suit
            // needs two other suits: a catalogue with three suits, one of them a "default" piece,
            // leaves a count of 1 and fails, however many plain tops it has.
            if (decoys < choiceCount - 1)
                report.Fail(file, entry + " " + Quoted(name),
                            "the catalogue needs at least " + std::to_string(choiceCount - 1) + " other pieces of the same kind" +
                                (isTop ? (suit ? " (suits)" : " (non-suit tops)") : "") + " to offer beside it, and has " +
                                std::to_string(decoys));
        }
    }
}

} // namespace ContentCheck
