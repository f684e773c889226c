#pragma once
#include <string>

// The romance timelines as DirectorManager plays them; throws engine::ContentError naming the
// timeline's file, the entry and the rule broken.
namespace RomanceCheck {

// Each of "Proposal", "Hug" and "Kiss" is a direct child of the DirectorManager's object with a
// timeline; every signal names an operation the manager offers, every cue and track reaches its
// object, and each scene freezes for its photo, without which a won match could never end.
void CheckTimelines(const std::string& sceneFile);

} // namespace RomanceCheck
