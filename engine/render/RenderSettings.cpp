#include "engine/render/RenderSettings.h"

#include "engine/core/Session.h"

namespace engine {

std::shared_ptr<SkyMaterial> RenderSettings::skybox;

namespace {
// The last level's sky must not be drawn behind the next session's first frames.
const Session::Piece piece("sky", [] { RenderSettings::skybox.reset(); });
} // namespace

} // namespace engine
