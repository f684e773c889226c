/*
 * Keeps one current mediation SDK and one current app-open SDK for the process, checks the form of
 * a key and turns a position name into its enum value. Both pointers start null and own nothing.
 * Whoever sets one must clear it before that SDK is destroyed.
 */
#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Session.h"
#include "engine/platform/ads/AppOpenSdk.h"

namespace engine::ads {
namespace {

MediationSdk*& CurrentMediation() {
    static MediationSdk* sdk = nullptr;
    return sdk;
}

AppOpenSdk*& CurrentAppOpen() {
    static AppOpenSdk* sdk = nullptr;
    return sdk;
}

// A network clears them as it ends; a session must not start on one that did not.
const Session::Piece piece("current ad SDKs", [] {
    CurrentMediation() = nullptr;
    CurrentAppOpen() = nullptr;
});

// The order must match AdViewPosition, because the index of a name is cast to the enum: "TopRight"
// is at index 2, and 2 is its value there.
constexpr std::array<const char*, 9> kPositionNames{"TopLeft",     "TopCenter",  "TopRight",     "CenterLeft", "Centered",
                                                    "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};

} // namespace

MediationSdk* MediationSdk::Current() { return CurrentMediation(); }
void MediationSdk::SetCurrent(MediationSdk* sdk) { CurrentMediation() = sdk; }
AppOpenSdk* AppOpenSdk::Current() { return CurrentAppOpen(); }
void AppOpenSdk::SetCurrent(AppOpenSdk* sdk) { CurrentAppOpen() = sdk; }

bool MediationSdk::IsWellFormedKey(const std::string& key) {
    return key.size() == 86 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

std::optional<AdViewPosition> ParseAdViewPosition(std::string_view name) {
    for (size_t i = 0; i < kPositionNames.size(); ++i)
        if (name == kPositionNames[i]) return static_cast<AdViewPosition>(i);
    return std::nullopt;
}

} // namespace engine::ads
