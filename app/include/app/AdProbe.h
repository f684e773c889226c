#pragma once

// What the bot does about ads: the network's full-screen ad is closed as soon as its close
// button may be tapped, through the same hit test a finger uses.
namespace AdProbe {

// True while a full-screen ad covers the game: the bot does nothing else then.
bool CloseAdWhenAllowed();

} // namespace AdProbe
