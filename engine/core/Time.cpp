/*
 * Holds the game clock as shared statics, which the world advances each frame and a session reset
 * sets back.
 */
#include "engine/core/Time.h"

#include "engine/core/Session.h"

namespace engine {

float Time::timeScale = 1.0f;
float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
double Time::time = 0.0;
double Time::unscaledTime = 0.0;
float Time::fixedDeltaTime = 0.02f;
long long Time::frameCount = 0;

namespace {
const Session::Piece piece("game clock", [] { Time::Reset(); });
} // namespace

} // namespace engine
