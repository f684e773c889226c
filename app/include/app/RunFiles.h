#pragma once
#include <cstddef>
#include <string>

#include "app/Options.h"
#include "engine/platform/ads/AdProfile.h"

// The files a run reads (its script and ad profile, each with a size limit) and the files it
// writes, checked before anything is played so no run ends having lost its record.

inline constexpr std::size_t kMaxScriptBytes = 1 << 20;
inline constexpr std::size_t kMaxAdProfileBytes = 64 << 10;

// The whole file; throws std::invalid_argument naming `what` and the file when it is a folder,
// cannot be read or is longer than maxBytes.
std::string ReadRunInput(const std::string& path, std::size_t maxBytes, const std::string& what);
// none, fill or a profile file of at most kMaxAdProfileBytes.
engine::ads::AdProfile LoadAdProfile(const std::string& nameOrPath);

// "" when every output file of the options can be written (missing folders are made), else
// the first that cannot, with its flag and why. A file that did not exist is not left behind.
std::string UnwritableOutput(const Options& options);
