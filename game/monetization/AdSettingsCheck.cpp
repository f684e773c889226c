/*
 * Walks the loaded world for the two ad components and tests their settings one rule at a time,
 * throwing a ContentError at the first rule broken. Each component must exist exactly once; the
 * mediation settings come first, then the app-open unit id. Nothing is changed or collected, so a
 * scene with two mistakes reports the second only after the first is corrected.
 */
#include "game/monetization/AdSettingsCheck.h"

#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/core/World.h"
#include "engine/platform/ads/MediationSdk.h"
#include "game/monetization/AdmobAppOpenAd.h"
#include "game/monetization/MaxAd.h"

namespace AdSettingsCheck {
namespace {

using engine::ContentError;

template <class T>
std::vector<T*> Find(const engine::World& world) {
    std::vector<T*> found;
    for (const auto& root : world.Roots())
        for (T* c : root->GetComponentsInChildren<T>()) found.push_back(c);
    return found;
}

// Missing and duplicate components fail alike: 0 or 2 matches throw with the count in the message,
// so front() is reached only with exactly one element.
template <class T>
T& One(const engine::World& world, const std::string& file) {
    const auto found = Find<T>(world);
    if (found.size() != 1)
        throw ContentError(file, std::string(T::kTypeName),
                           "the scene needs exactly one " + std::string(T::kTypeName) + ", not " + std::to_string(found.size()));
    return *found.front();
}

void CheckMaxAd(const Monetize::MaxAd& ad, const std::string& file) {
    const std::string path = ad.gameObject()->Path() + ": MaxAd.";
    // The key itself is never part of a message.
    if (!engine::ads::MediationSdk::IsWellFormedKey(ad.sdkKey))
        throw ContentError(file, path + "sdkKey", "must be 86 letters, digits, \"-\" or \"_\"");
    // Each row ties an enable flag to a setting's name and a pointer to its value, so a disabled
    // format may leave its id empty. A new format needs a row here to be checked.
    const std::pair<bool, std::pair<const char*, const std::string*>> units[] = {
        {ad.enableBanner, {"androidBannerAdUnitId", &ad.androidBannerAdUnitId}},
        {ad.enableMediumBanner, {"androidMediumBannerAdUnitId", &ad.androidMediumBannerAdUnitId}},
        {ad.enableInterstitial, {"androidInterstitialAdUnitId", &ad.androidInterstitialAdUnitId}},
        {ad.enableExtraInterstitial, {"androidExtraInterstitialAdUnitId", &ad.androidExtraInterstitialAdUnitId}},
        {ad.enableRv, {"androidRvAdUnitId", &ad.androidRvAdUnitId}},
    };
    for (const auto& [enabled, unit] : units)
        if (enabled && unit.second->empty()) throw ContentError(file, path + unit.first, "an enabled format needs its unit id");
    // Interstitial events carry a unit id, and MaxAd::SlotFor picks the main or the extra
    // interstitial by it. With equal ids, the extra one's events would land on the main one's
    // counter, continuation and watchdog.
    if (ad.enableInterstitial && ad.enableExtraInterstitial && ad.androidInterstitialAdUnitId == ad.androidExtraInterstitialAdUnitId)
        throw ContentError(file, path + "androidExtraInterstitialAdUnitId",
                           "must differ from androidInterstitialAdUnitId: the unit id tells the two apart");
    // Checked even for disabled banners. A misspelt name that got past here would silently become
    // BottomCenter in MaxAd.
    for (const auto& [name, value] :
         {std::pair{"bannerPosition", &ad.bannerPosition}, std::pair{"mediumBannerPosition", &ad.mediumBannerPosition}})
        if (!engine::ads::ParseAdViewPosition(*value))
            throw ContentError(file, path + name,
                               "\"" + *value +
                                   "\" is no position: TopLeft, TopCenter, TopRight, "
                                   "CenterLeft, Centered, CenterRight, BottomLeft, BottomCenter or BottomRight");
    for (const auto& [name, value] :
         {std::pair{"watchdogSeconds", ad.watchdogSeconds}, std::pair{"displayedRvWatchdogSeconds", ad.displayedRvWatchdogSeconds},
          std::pair{"displayedWatchdogSeconds", ad.displayedWatchdogSeconds}})
        if (!(value > 0.0f)) throw ContentError(file, path + name, "must be a number of seconds above 0");
}

} // namespace

void CheckAdSettings(const engine::World& world, const std::string& sceneFile) {
    CheckMaxAd(One<Monetize::MaxAd>(world, sceneFile), sceneFile);
    const auto& appOpen = One<Monetize::AdmobAppOpenAd>(world, sceneFile);
    if (appOpen.androidAppOpenAdUnitId.empty())
        throw ContentError(sceneFile, appOpen.gameObject()->Path() + ": AdmobAppOpenAd.androidAppOpenAdUnitId",
                           "needs the app-open unit id");
}

} // namespace AdSettingsCheck
