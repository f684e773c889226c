/*
 * Builds two nodes that carry the ad settings as data, one component to a node, with nothing
 * computed or checked here. A component is a JSON object whose "type" names it, and the other keys
 * are its settings.
 */
#include "tools/stage/Stage.h"

namespace stagegen {

// The mediated and app-open ads' settings: the SDK key and the unit ids of the ad account.
Nodes AdSettings() {
    // The banner, both interstitials and the "Rv" unit are switched on. The medium banner is off,
    // though its ids and position stay filled in. Android and iOS have separate ids, so a changed
    // unit usually means editing a pair.
    const Json maxAd = {
        {"type", "MaxAd"},
        {"sdkKey", "1Fw-DQ4lvPNiw1-_IoscewMLUay45MT2x-_xy9c5qW36sgquOSq-1lKeR_WEU9PeAMKFVSuMx6BzC9wRa_eB2i"},
        {"enableBanner", true},
        {"androidBannerAdUnitId", "7b1e0c5a9d3f4e21"},
        {"iosBannerAdUnitId", "c2f8a61d0e4b7a93"},
        {"bannerPosition", "BottomCenter"},
        {"enableMediumBanner", false},
        {"androidMediumBannerAdUnitId", "3d9a7f20b6c1e845"},
        {"iosMediumBannerAdUnitId", "e5b04c8f2a7d1963"},
        {"mediumBannerPosition", "Centered"},
        {"enableInterstitial", true},
        {"androidInterstitialAdUnitId", "a84f2d6e1c9b0537"},
        {"iosInterstitialAdUnitId", "5c7e93a1f0d2b648"},
        {"enableExtraInterstitial", true},
        {"androidExtraInterstitialAdUnitId", "f1c6b8340e2a97d5"},
        {"iosExtraInterstitialAdUnitId", "0b9d4e7a6f3c1852"},
        {"enableRv", true},
        {"androidRvAdUnitId", "92e5a0c7d4b1f386"},
        {"iosRvAdUnitId", "6a3f1b9e8c0d2574"},
        {"watchdogSeconds", 30},
        {"displayedRvWatchdogSeconds", 180},
        {"displayedWatchdogSeconds", 120},
    };
    const Json appOpen = {
        {"type", "AdmobAppOpenAd"}, {"androidAppOpenAdUnitId", "4e7d2b19c0a6f583"}, {"iosAppOpenAdUnitId", "d8305f6e1b4c9a72"}};
    return {Node("MaxAd", {}, {maxAd}), Node("AdmobAppOpenAd", {}, {appOpen})};
}

} // namespace stagegen
