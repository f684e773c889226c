#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

// The ad formats the simulated network serves; their names are the profile's and the ads log's.
enum class AdFormat { Interstitial, ExtraInterstitial, Rewarded, Banner, MediumBanner, AppOpen };
constexpr std::array kAdFormats{AdFormat::Interstitial, AdFormat::ExtraInterstitial, AdFormat::Rewarded,
                                AdFormat::Banner,       AdFormat::MediumBanner,      AdFormat::AppOpen};
const char* AdFormatName(AdFormat format);

enum class RewardTiming { BeforeClose, AfterClose, None };

// How one format behaves on the network.
struct FormatProfile {
    std::vector<bool> loads{true}; // the outcomes of successive loads; the last one repeats
    double loadSeconds = 0.5;
    bool displays = true;
    bool reportsDisplayed = true;                    // false: up on the screen, but the network never says so
    RewardTiming reward = RewardTiming::BeforeClose; // rewarded only
    std::optional<double> closeAfter = 3.0;          // real seconds on screen; none: never closes itself

    bool LoadSucceeds(int attempt) const;
};

// How the whole network behaves: `none` never initializes, `fill` serves every ad.
struct AdProfile {
    bool answers = true; // false: no call is ever answered, by either SDK
    bool initializes = false;
    double initAfter = 0.0;
    std::array<FormatProfile, kAdFormats.size()> formats{};

    FormatProfile& Of(AdFormat format) { return formats[static_cast<size_t>(format)]; }
    const FormatProfile& Of(AdFormat format) const { return formats[static_cast<size_t>(format)]; }

    static AdProfile None();
    static AdProfile Fill();
    // A JSON profile; every key it leaves out keeps fill's value. Throws ContentError naming the
    // file, the key and the rule.
    static AdProfile Parse(std::string_view text, const std::string& file);
    // "none", "fill" or the path of a JSON file; throws ContentError.
    static AdProfile Load(const std::string& nameOrPath);
};

} // namespace engine::ads
