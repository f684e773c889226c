#include "app/web/WebRun.h"


#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "app/InputDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/web/WebAudioSoundBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScreenDrawBuilder.h"
#include "engine/ui/UILayer.h"

namespace {

constexpr double kMaxRealStep = 0.1; // a stalled page resumes without a leap in game time

} // namespace

WebRun::WebRun(GameSession& session, int framesPerTurn)
    : session_(session), framesPerTurn_(framesPerTurn < 1 ? 1 : framesPerTurn), fixedAsked_(framesPerTurn > 1), events_(canvas_),
      renderer_(engine::CreateGlesRenderer("/content")), sound_(std::make_shared<engine::WebAudioSoundBackend>()) {
    if (sound_->IsOpen()) engine::SoundPlayer::SetBackend(sound_);
    engine::SetCurrentRenderer(renderer_.get());
    lifecycle_ = engine::AppLifecycle::Connect(*this);
    events_.SyncScreenSize(); // the scene's start-up already sees the canvas's size
}

WebRun::~WebRun() {
    lifecycle_.Disconnect();
    session_.World().onRender = nullptr;
    session_.World().onInput = drive_;
    engine::SoundPlayer::SetBackend(nullptr);
    engine::SetCurrentRenderer(nullptr);
}

void WebRun::Boot() {
    session_.Boot();
    engine::World& world = session_.World();
    drive_ = world.onInput;
    world.onInput = [this] {
        events_.DispatchTaps();
        if (drive_) drive_();
    };
    world.onRender = [this] {
        const glm::ivec2 size = canvas_.DrawableSize();
        if (renderThisFrame_ && size.x > 0 && size.y > 0)
            renderer_->Render(session_.World(), engine::BuildScreenDrawList(session_.World(), size), size.x, size.y);
    };
    events_.SyncScreenSize(); // now the scene's canvases exist
    lastFrameMs_ = emscripten_get_now();
}

void WebRun::OnForeground() {
    // The time away is no frame step: the game goes on from where it stopped.
    lastFrameMs_ = emscripten_get_now();
}

float WebRun::RealStep() {
    const double now = emscripten_get_now();
    double seconds = (now - lastFrameMs_) / 1000.0;
    lastFrameMs_ = now;
    if (seconds > kMaxRealStep) seconds = kMaxRealStep;
    return static_cast<float>(seconds);
}

bool WebRun::Turn() {
    if (exitCode_) return false;
    events_.Poll();
    if (engine::AppLifecycle::InBackground()) {
        // Browsers stop showing frames for a hidden page; a driven run's clock still runs.
        if (session_.Driven()) session_.StepPaused(GameSession::kFrameStep);
        return true;
    }
    // What the first frame of the world will need is made a piece a turn, behind the loading screen.
    if (!prepared_) prepared_ = !renderer_->PrepareStep();
    const int frames = Fixed() ? framesPerTurn_ : 1;
    for (int i = 0; i < frames; ++i) {
        renderThisFrame_ = i == frames - 1;
        session_.World().Frame(Fixed() ? GameSession::kFrameStep : RealStep());
        if (auto code = session_.Ended()) {
            exitCode_ = *code;
            return false;
        }
        if (engine::Time::time >= session_.GameSecondsLimit()) {
            exitCode_ = session_.TimeLimitExitCode();
            return false;
        }
    }
    return true;
}

std::string WebRun::Probe(const std::string& control) const {
    nlohmann::ordered_json probe;
    probe["frame"] = engine::Time::frameCount;
    probe["time"] = engine::Time::time;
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
