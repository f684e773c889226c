#include "app/web/WebRun.h"

#include <vector>

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "app/InputDriver.h"
#include "app/ScreenPictures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/web/WebAudioSoundBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScreenDrawBuilder.h"
#include "engine/ui/UILayer.h"
#include "game/ui/NameUtils.h"

namespace {

// The JavaScript inside EM_JS is not C++: reflowing it breaks the page.
// clang-format off
// The page around a landscape game carries on the stage as its edges show it: each side is a
// band of the colours down the frame's outer column (RGBA, top first), not a black bar.
EM_JS(void, web_page_backdrop, (const unsigned char* left, const unsigned char* right, int count), {
    var stops = function(column) {
        var parts = [];
        for (var i = 0; i < count; ++i) {
            var at = column + 4 * i;
            parts.push("rgb(" + HEAPU8[at] + "," + HEAPU8[at + 1] + "," + HEAPU8[at + 2] + ") " + (100 * (i + 0.5) / count).toFixed(1) + "%");
        }
        return "linear-gradient(to bottom, " + parts.join(", ") + ")";
    };
    document.body.style.background = stops(left) + " left / 50% 100% no-repeat, " + stops(right) + " right / 50% 100% no-repeat";
});

// Whether the page is wider than the canvas: a turned phone, a desktop browser.
EM_JS(int, web_page_has_sides, (), {
    return document.getElementById("canvas").getBoundingClientRect().width < window.innerWidth - 1 ? 1 : 0;
});

// The page's own splash has stood in until the game's first frame.
EM_JS(void, web_page_first_frame, (), {
    var splash = document.getElementById("splash");
    if (splash) splash.remove();
});
// clang-format on

constexpr int kBackdropEveryFrames = 30;
constexpr int kBackdropStops = 10;

} // namespace

WebRun::WebRun(GameSession& session, int framesPerTurn)
    : session_(session), framesPerTurn_(framesPerTurn), events_(canvas_), renderer_(engine::CreateGlesRenderer("/content")),
      sound_(std::make_shared<engine::WebAudioSoundBackend>()) {
    if (sound_->IsOpen()) engine::SoundPlayer::SetBackend(sound_);
    engine::SetCurrentRenderer(renderer_.get());
    renderer_->SetQuality(engine::RenderQuality::Of(canvas_.Tier()));
    events_.SyncScreenSize(); // the scene's start-up already sees the canvas's size
}

WebRun::~WebRun() {
    render_ = {};
    session_.DriveHeadless();
    engine::SoundPlayer::SetBackend(nullptr);
    engine::SetCurrentRenderer(nullptr);
}

void WebRun::Boot() {
    session_.Boot();
    // What the loading screen hands over to: decoded a piece a turn while the bar fills.
    renderer_->PrefetchPictures(ScreenPictures(session_.World(), NameUtils::MainView));
    // A run asked for many frames a turn repeats exactly, as a driven one does.
    const bool fixed = session_.Driven() || framesPerTurn_ > 1;
    engine::FrameDriver& driver = session_.Drive(*this, engine::FramePacing::Page(fixed, framesPerTurn_));
    render_ = driver.Add(engine::FrameDriver::Phase::Render, [this] { Render(); });
    events_.SyncScreenSize(); // now the scene's canvases exist
}

double WebRun::Now() { return emscripten_get_now() / 1000.0; }

bool WebRun::PollEvents(int) {
    events_.Poll();
    // What the first frame of the world will need is made a piece a turn, behind the loading screen.
    if (!prepared_ && !engine::AppLifecycle::InBackground()) prepared_ = !renderer_->PrepareStep();
    return true;
}

void WebRun::Render() {
    const glm::ivec2 size = canvas_.DrawableSize();
    if (size.x <= 0 || size.y <= 0) return;
    renderer_->Render(session_.World(), engine::BuildScreenDrawList(session_.World(), size), size.x, size.y);
    if (!drawn_) web_page_first_frame();
    drawn_ = true;
    FollowBackdrop();
}

void WebRun::FollowBackdrop() {
    // A column read stalls the pipeline a little, so the sides follow the stage twice a second.
    if (framesSinceBackdrop_++ % kBackdropEveryFrames != 0 || !web_page_has_sides()) return;
    const glm::ivec2 size = canvas_.DrawableSize();
    std::vector<unsigned char> left(4 * size.y), right(4 * size.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, size.y, GL_RGBA, GL_UNSIGNED_BYTE, left.data());
    glReadPixels(size.x - 1, 0, 1, size.y, GL_RGBA, GL_UNSIGNED_BYTE, right.data());
    // Each stop is the mean of its band of rows, so a lamp or a beam at the edge tints the side
    // softly instead of running across it as a stripe. GL rows count from the bottom; the
    // page's gradient from the top.
    auto stops = [&](const std::vector<unsigned char>& column) {
        std::vector<unsigned char> out;
        for (int i = 0; i < kBackdropStops; ++i) {
            const int from = size.y - (i + 1) * size.y / kBackdropStops, to = size.y - i * size.y / kBackdropStops;
            for (int channel = 0; channel < 4; ++channel) {
                long sum = 0;
                for (int row = from; row < to; ++row) sum += column[4 * row + channel];
                out.push_back(static_cast<unsigned char>(to > from ? sum / (to - from) : 0));
            }
        }
        return out;
    };
    const std::vector<unsigned char> leftStops = stops(left), rightStops = stops(right);
    web_page_backdrop(leftStops.data(), rightStops.data(), kBackdropStops);
}

void WebRun::FollowFrameTime() {
    const double now = emscripten_get_now();
    const double shownMs = lastTurnMs_ > 0 ? now - lastTurnMs_ : -1.0;
    lastTurnMs_ = now;
    // The loading screen's turns carry start-up work, and a sped-up run's turn is many frames:
    // neither says what the screen can hold.
    // A hidden page or a stall (over a second) says nothing of it either.
    if (!prepared_ || framesPerTurn_ > 1 || shownMs < 0 || shownMs > 1000) return;
    if (!canvas_.OnFrameShown(shownMs)) return;
    renderer_->SetQuality(engine::RenderQuality::Of(canvas_.Tier()));
    events_.SyncScreenSize();
}

bool WebRun::Turn() {
    if (exitCode_) return false;
    FollowFrameTime();
    session_.Step();
    if (auto code = session_.Outcome()) {
        exitCode_ = *code;
        return false;
    }
    lastWorkMs_ = emscripten_get_now() - lastTurnMs_;
    return true;
}

std::string WebRun::Probe(const std::string& control) const {
    nlohmann::ordered_json probe;
    probe["frame"] = engine::Time::frameCount;
    probe["time"] = engine::Time::time;
    probe["renderScale"] = canvas_.RenderScaleNow();
    probe["quality"] = engine::TierName(canvas_.Tier());
    probe["workMs"] = lastWorkMs_;
    probe["muted"] = engine::SoundPlayer::Muted();
    probe["exitCode"] = exitCode_ ? nlohmann::ordered_json(*exitCode_) : nlohmann::ordered_json();
    engine::UILayer* ui = GameProbe::Ui();
    probe["shown"] = ui ? ui->ShownNames() : std::vector<std::string>{};
    const glm::vec2 perCss = canvas_.PixelsPerUnit();
    auto centre = [&](const engine::GameObject* object) -> nlohmann::ordered_json {
        if (!ui || !object) return nullptr;
        const glm::vec2 pixel = ui->GetCanvas().CanvasToScreen(engine::UILayer::CenterOf(object)) / perCss;
        return {pixel.x, pixel.y};
    };
    probe["control"] = control.empty() || !ui ? nlohmann::ordered_json() : centre(ui->FindShownControl(control));
    nlohmann::ordered_json choices = nlohmann::ordered_json::array();
    for (int i = 0; i < GameProbe::ChoiceCount(); ++i)
        if (const engine::GameObject* choice = GameProbe::OpenChoice(i)) choices.push_back(centre(choice));
    probe["choices"] = choices;
    probe["correctChoice"] = GameProbe::CorrectChoice();
    probe["state"] = nlohmann::ordered_json::parse(session_.StateJson());
    return probe.dump();
}
