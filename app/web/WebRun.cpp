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

WebRun::WebRun(GameSession& session, int framesPerTurn)
    : session_(session), framesPerTurn_(framesPerTurn), events_(canvas_),
      renderer_(engine::CreateGlesRenderer("/content")), sound_(std::make_shared<engine::WebAudioSoundBackend>()) {
    if (sound_->IsOpen()) engine::SoundPlayer::SetBackend(sound_);
    engine::SetCurrentRenderer(renderer_.get());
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
    if (size.x > 0 && size.y > 0)
        renderer_->Render(session_.World(), engine::BuildScreenDrawList(session_.World(), size), size.x, size.y);
}

bool WebRun::Turn() {
    if (exitCode_) return false;
    session_.Step();
    if (auto code = session_.Outcome()) {
        exitCode_ = *code;
        return false;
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
