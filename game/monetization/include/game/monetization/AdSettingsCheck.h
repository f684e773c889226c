#pragma once
#include <string>

namespace engine {
class World;
}

// The ad settings the scene must carry: one MaxAd and one AdmobAppOpenAd, a well-formed SDK key, a
// unit id for every enabled format, known banner positions and positive watchdog limits. Throws
// engine::ContentError naming the scene file, the object's setting and the rule.
namespace AdSettingsCheck {

void CheckAdSettings(const engine::World& world, const std::string& sceneFile);

} // namespace AdSettingsCheck
