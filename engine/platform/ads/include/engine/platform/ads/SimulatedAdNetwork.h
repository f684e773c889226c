#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AppLifecycle.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/ads/AdLog.h"
#include "engine/platform/ads/AdOverlay.h"
#include "engine/platform/ads/AdProfile.h"
#include "engine/platform/ads/AppOpenSdk.h"
#include "engine/platform/ads/MediationSdk.h"

namespace engine::ads {

class SimulatedAppOpenAd;

// An ad network without a network: both SDKs behave as the profile says (fills, failures, delays,
// rewards, ads that never close), on real time, and every event comes from Tick, that is from
// the frame loop on the main thread. Full-screen ads and banners are drawn by its overlay.
class SimulatedAdNetwork final : public MediationSdk, public AppOpenSdk {
public:
    static constexpr double kCloseDelaySeconds = 2.0;   // before the close button may be tapped
    static constexpr double kBannerRetrySeconds = 30.0; // a banner that failed to load tries again

    explicit SimulatedAdNetwork(AdProfile profile);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    // --ads-log; false when the file cannot be opened.
    bool OpenLog(const std::string& path) { return log_.Open(path); }
    // Becomes the platform's two SDKs, told of the app's lifecycle, until destroyed.
    void MakeCurrent();
    // The current mediation SDK when it is this simulator, else null.
    static SimulatedAdNetwork* Current();
    // The network's own record of its ad units: an interstitial unit not declared here is served
    // as "interstitial".
    void DeclareUnit(const std::string& unitId, AdFormat format);

    // Delivers every event that is due; once a frame.
    void Tick();
    // Ticks in the driver's ads phase from now on, until this network or the driver ends.
    void JoinFrames(FrameDriver& driver) {
        frames_ = driver.Add(FrameDriver::Phase::Ads, [this] { Tick(); });
    }

    // The full-screen ad on the screen, acted on as a script or a finger would; false when none is.
    bool CloseShownAd();       // its reward as the profile says, then its close
    bool RewardShownAd();      // one more reward event
    bool FailShownAdDisplay(); // a display failure; the ad stays up until it closes
    bool FullScreenAdShown() const { return shown_.has_value(); }
    // The close button while it can be tapped, else null.
    GameObject* ActiveCloseButton() const { return overlay_.ActiveCloseButton(); }
    const AdOverlay& Overlay() const { return overlay_; }

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    void CreateBanner(const std::string& unitId, AdViewPosition position) override;
    void SetBannerBackgroundColor(const std::string& unitId, glm::vec4 color) override;
    void ShowBanner(const std::string& unitId) override { ShowStrip(unitId, AdFormat::Banner); }
    void HideBanner(const std::string& unitId) override { HideStrip(unitId, AdFormat::Banner); }
    void CreateMRec(const std::string& unitId, AdViewPosition position) override;
    void ShowMRec(const std::string& unitId) override { ShowStrip(unitId, AdFormat::MediumBanner); }
    void HideMRec(const std::string& unitId) override { HideStrip(unitId, AdFormat::MediumBanner); }
    void LoadInterstitial(const std::string& unitId) override { Load(unitId, AdFormat::Interstitial); }
    bool IsInterstitialReady(const std::string& unitId) const override { return Ready(unitId); }
    void ShowInterstitial(const std::string& unitId) override { Show(unitId, AdFormat::Interstitial); }
    void LoadRewardedAd(const std::string& unitId) override { Load(unitId, AdFormat::Rewarded); }
    bool IsRewardedAdReady(const std::string& unitId) const override { return Ready(unitId); }
    void ShowRewardedAd(const std::string& unitId) override { Show(unitId, AdFormat::Rewarded); }

    void Load(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request, LoadCompletion completion) override;

private:
    friend class SimulatedAppOpenAd;
    enum class UnitState { Idle, Loading, Ready };
    struct Unit {
        AdFormat format;
        UnitState state = UnitState::Idle;
        int loadsDone = 0;
        AdViewPosition position = AdViewPosition::BottomCenter;
        glm::vec4 background{0.93f, 0.93f, 0.95f, 1.0f};
        bool wantShown = false;
    };
    struct Shown {
        int id;
        std::string unitId;
        AdFormat format;
        double since;
        double closeDelay;
        bool rewarded = false;
        std::shared_ptr<SimulatedAppOpenAd> appOpen;
    };
    struct Pending {
        double due;
        std::uint64_t order;
        std::function<void()> deliver;
    };

    static double Now();
    void After(double seconds, std::function<void()> deliver);
    void Record(AdFormat format, const char* what) { log_.Write(AdFormatName(format), what); }
    Unit& UnitFor(const std::string& unitId, AdFormat kind);
    bool Ready(const std::string& unitId) const;
    // Loads of one unit take their outcome from the profile in turn; done(ok) reports it.
    void StartLoad(const std::string& unitId, Unit& unit, std::function<void(bool ok)> done);
    void Load(const std::string& unitId, AdFormat kind);
    void Show(const std::string& unitId, AdFormat kind);
    void ShowAppOpen(const std::shared_ptr<SimulatedAppOpenAd>& ad);
    // Puts the ad on the screen, or fails its display; true when it is up.
    bool Present(const std::string& unitId, AdFormat format, const std::shared_ptr<SimulatedAppOpenAd>& appOpen);
    void Close(int showId);
    void Reward();
    void RaiseDisplayed(const Shown& shown);
    void RaiseDisplayFailed(const std::string& unitId, AdFormat format, const std::shared_ptr<SimulatedAppOpenAd>& appOpen,
                            AdError error);
    FullScreenAdEvents& EventsOf(AdFormat format) { return format == AdFormat::Rewarded ? Rewarded : Interstitial; }
    void CreateStrip(const std::string& unitId, AdFormat format, AdViewPosition position);
    void ShowStrip(const std::string& unitId, AdFormat format);
    void HideStrip(const std::string& unitId, AdFormat format);
    void LoadStrip(const std::string& unitId);

    AdProfile profile_;
    AdLog log_;
    AdOverlay overlay_;
    bool keyValid_ = false;
    bool current_ = false;
    std::map<std::string, Unit> units_;
    std::map<std::string, AdFormat> declared_;
    std::optional<Shown> shown_;
    int nextShowId_ = 1;
    std::vector<Pending> pending_;
    std::uint64_t nextOrder_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // an app-open ad kept past the network sees it gone
    Connection lifecycle_;
    FrameDriver::Registration frames_;
};

} // namespace engine::ads
