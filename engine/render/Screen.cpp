/*
 * Holds the screen's size in pixels and registers a session piece that puts the defaults back.
 */
#include "engine/render/Screen.h"

#include "engine/core/Session.h"

namespace engine {

int Screen::width = kDefaultWidth;
int Screen::height = kDefaultHeight;

namespace {
const Session::Piece piece("screen size", [] {
    Screen::width = Screen::kDefaultWidth;
    Screen::height = Screen::kDefaultHeight;
});
} // namespace

} // namespace engine
