/*
 * Checks the three romance timelines of a loaded scene and stops at the first fault by throwing.
 * For each name it finds the director through the DirectorManager, binds it to the stage, asks it
 * for its problems and last looks for the pause marker. Faults of the scene are blamed on the
 * scene file, faults inside a timeline on that timeline's own JSON file.
 */
#include "game/content/RomanceCheck.h"

#include <algorithm>

#include "engine/assets/ContentError.h"
#include "game/stage/DirectorManager.h"
#include "game/ui/NameUtils.h"

namespace RomanceCheck {

void CheckTimelines(const std::string& sceneFile) {
    using engine::ContentError;
    auto* manager = Manager::DirectorManager::Instance();
    if (!manager) throw ContentError(sceneFile, "DirectorManager", "the scene needs one");
    for (const char* name : {NameUtils::Proposal, NameUtils::Hug, NameUtils::Kiss}) {
        engine::TimelineDirector* director = manager->Timeline(name);
        const std::string path = manager->gameObject()->Path() + "/" + name;
        if (!director) throw ContentError(sceneFile, path, "a romance scene needs this child with a TimelineDirector");
        if (!director->timeline) throw ContentError(sceneFile, path, "needs its timeline set");
        const std::string file = "data/Timeline/" + director->timeline.Name() + ".json";
        manager->BindStage(*director);
        // The first pass throws, so one problem is reported at a time: the text before ": "
        // becomes the entry, the text after it the rule.
        for (const std::string& problem : director->Problems()) {
            const size_t colon = problem.find(": ");
            throw ContentError(file, problem.substr(0, colon), problem.substr(colon + 2));
        }
        const auto& markers = director->timeline->markers;
        if (std::none_of(markers.begin(), markers.end(), [](auto& m) { return m.name == "PauseTimeline"; }))
            throw ContentError(file, "markers", "needs a PauseTimeline signal: the photo moment leads on to the popups");
    }
}

} // namespace RomanceCheck
