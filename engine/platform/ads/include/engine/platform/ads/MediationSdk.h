#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/UIEvent.h"

namespace engine::ads {

// Where a banner or a medium banner sits on the screen.
enum class AdViewPosition { TopLeft, TopCenter, TopRight, CenterLeft, Centered, CenterRight, BottomLeft, BottomCenter, BottomRight };
// The names settings write: "TopLeft", ..., "Centered", ..., "BottomRight".
std::optional<AdViewPosition> ParseAdViewPosition(std::string_view name);

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// The events of one full-screen format, each with the unit id it concerns. They are raised on
// the main thread, from the frame loop.
struct FullScreenAdEvents {
    UIEvent<std::string> OnAdLoadedEvent;
    UIEvent<std::string, AdError> OnAdLoadFailedEvent;
    UIEvent<std::string> OnAdDisplayedEvent;
    UIEvent<std::string, AdError> OnAdDisplayFailedEvent;
    UIEvent<std::string> OnAdClickedEvent;
    UIEvent<std::string> OnAdHiddenEvent;
    UIEvent<std::string, AdReward> OnAdReceivedRewardEvent; // rewarded ads only
};

// The ad mediation SDK as the game uses it: one key, one initialization, and ads by unit id.
class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    // The SDK in use, or null when the platform has none (nothing ever initializes then).
    static MediationSdk* Current();
    static void SetCurrent(MediationSdk* sdk);

    // The form every key of the network has: 86 letters, digits, "-" or "_".
    static bool IsWellFormedKey(const std::string& key);
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    UIEvent<> OnSdkInitializedEvent;

    virtual void CreateBanner(const std::string& unitId, AdViewPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, glm::vec4 color) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    virtual void CreateMRec(const std::string& unitId, AdViewPosition position) = 0;
    virtual void ShowMRec(const std::string& unitId) = 0;
    virtual void HideMRec(const std::string& unitId) = 0;

    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
    virtual void ShowInterstitial(const std::string& unitId) = 0;
    FullScreenAdEvents Interstitial;

    virtual void LoadRewardedAd(const std::string& unitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& unitId) const = 0;
    virtual void ShowRewardedAd(const std::string& unitId) = 0;
    FullScreenAdEvents Rewarded;
};

} // namespace engine::ads
