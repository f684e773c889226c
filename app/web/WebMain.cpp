// The browser's entry: the page's address gives the flags a command line would (?seed=7,
// ?autoplay=correct&matches=1, ?frames=8), the content is the page's packed /content, the
// progress lives in the browser's storage, and the browser's frames drive the loop. The page
// sees the game through Module.runway: its analytics events as they are sent, the run's end,
// and runway_probe for the rest.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/web/WebRun.h"
#include "engine/assets/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"

namespace {

WebRun* run = nullptr;

EM_JS(char*, web_page_query, (), {
    var query = window.location.search || "";
    var size = lengthBytesUTF8(query) + 1;
    var text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
});

EM_JS(void, web_page_event, (const char* json), {
    var event = JSON.parse(UTF8ToString(json));
    Module.runway.events.push(event);
    if (Module.runway.onEvent) Module.runway.onEvent(event);
});

EM_JS(void, web_page_ended, (int code, const char* message), {
    Module.runway.exitCode = code;
    Module.runway.failure = UTF8ToString(message);
    if (Module.runway.onEnd) Module.runway.onEnd(code, Module.runway.failure);
});

// Only flags that shape a run are taken from the address; files and the save stay the page's.
const std::vector<std::string> kPageFlags{"seed", "autoplay", "matches", "max-seconds", "ads"};
// Where a profile given whole in the address is written for the ad network to read.
constexpr const char* kPageAdProfile = "/tmp/ads-profile.json";

// The address's %XX escapes and '+' as a space; a broken escape stays as written.
std::string Decoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') out += ' ';
        else if (c == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else out += c;
    }
    return out;
}

// ?ads=none|fill as on the desktop, or a JSON profile itself (the page has no files of its own).
std::string AdsArgument(const std::string& value) {
    if (value.empty() || value.front() != '{') return value;
    std::ofstream(kPageAdProfile) << value;
    return kPageAdProfile;
}

std::vector<std::string> PageArguments(int& framesPerTurn) {
    char* raw = web_page_query();
    std::string query = raw;
    std::free(raw);
    std::vector<std::string> args{"runway-duel"};
    if (!query.empty() && query[0] == '?') query.erase(0, 1);
    for (size_t start = 0; start < query.size();) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        start = end + 1;
        const size_t eq = pair.find('=');
        const std::string name = Decoded(pair.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : Decoded(pair.substr(eq + 1));
        if (name == "frames") framesPerTurn = std::atoi(value.c_str());
        else if (std::find(kPageFlags.begin(), kPageFlags.end(), name) != kPageFlags.end()) {
            args.push_back("--" + name);
            args.push_back(name == "ads" ? AdsArgument(value) : value);
        } else {
            engine::Log::Warning("the page's address asks for '" + name + "', which the game does not take");
        }
    }
    return args;
}

void End(int code, const std::string& message) {
    if (!message.empty()) engine::Log::Error(message);
    web_page_ended(code, message.c_str());
    emscripten_cancel_main_loop();
}

void Turn() {
    if (!run->Turn()) End(run->ExitCode().value_or(GameSession::kExitDone), "");
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE char* runway_probe(const char* control) {
    const std::string text = run ? run->Probe(control ? control : "") : std::string("null");
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// A test or an ad container may speed the run up or slow it down while it plays.
extern "C" EMSCRIPTEN_KEEPALIVE void runway_set_frames(int framesPerTurn) {
    if (run) run->SetFramesPerTurn(framesPerTurn);
}

// An ad container tells when the page goes out of sight and comes back.
extern "C" EMSCRIPTEN_KEEPALIVE void runway_set_viewable(int viewable) {
    if (run) run->SetViewable(viewable != 0);
}

int main() {
    int framesPerTurn = 1;
    std::vector<std::string> args = PageArguments(framesPerTurn);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::string error;
    auto options = ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
    if (!options) {
        End(GameSession::kExitBadInput, "the page's address is wrong: " + error);
        return 0;
    }
    options->content = "/content";
#ifdef RUNWAY_WEB_BAKED
    options->baked = RUNWAY_WEB_BAKED; // the playable, whose content is cut down, reads its JSON
#endif
    options->save = "runway-duel";
    engine::Analytics::Sent().AddListener([](const std::string& name, const engine::Analytics::Params& params) {
        nlohmann::ordered_json event;
        // As the desktop's --events file has it, so runs can be compared line by line.
        event["event"] = name;
        event["params"] = params;
        event["time"] = engine::Time::time;
        web_page_event(event.dump().c_str());
    });

    // The session and the run live as long as the page.
    try {
        auto* session = new GameSession(*options); // refuses damaged baked content
        run = new WebRun(*session, framesPerTurn);
        run->Boot();
    } catch (const engine::ContentError& e) {
        End(GameSession::kExitBadInput, std::string("broken content: ") + e.what());
        return 0;
    } catch (const std::runtime_error& e) {
        End(GameSession::kExitNoWindow, e.what());
        return 0;
    } catch (const std::exception& e) {
        End(GameSession::kExitBadInput, std::string("the game could not start: ") + e.what());
        return 0;
    }
    emscripten_set_main_loop(Turn, 0, false);
    return 0;
}
