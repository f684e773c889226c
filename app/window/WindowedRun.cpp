/*
 * Runs a game session in an SDL window, giving the session's frame driver its clock, sleep, events
 * and present, and drawing the world through the GL ES renderer. Boot shows a loading frame, boots
 * the session and hooks Render into the driver's render phase; Turn then steps the session until
 * an exit code is set. After the first presented frame each turn also does one piece of leftover
 * preparation, sound or renderer, and only once prepared_ is set do frame times count as steady.
 */
#include "app/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <SDL2/SDL.h>

#include "app/ContentLoad.h"
#include "app/InputDriver.h"
#include "app/LoadingPreview.h"
#include "app/ScreenPictures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/MixerSoundBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScreenDrawBuilder.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/SoundPlayer.h"
#include "game/foundation/GameTitle.h"
#include "game/ui/NameUtils.h"

namespace {

// As near to the process's start as this code can see; the first-frame line counts from here.
const auto processStart = std::chrono::steady_clock::now();

// A frame past this after the warm-up is a hitch a player sees: the log says where it went.
constexpr double kLongFrameMs = 50.0;

// Milliseconds from the steady clock's own epoch, fit for differences. LogLongFrame also prints
// the plain value in seconds: 12345.6 becomes 12.346.
double NowMs() { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The last name in the UI's shown list; with no UI or an empty list the log line says "the stage"
// instead.
std::string ScreenShown() {
    const engine::UILayer* ui = GameProbe::Ui();
    const std::vector<std::string> shown = ui ? ui->ShownNames() : std::vector<std::string>{};
    return shown.empty() ? std::string("the stage") : shown.back();
}

engine::WindowConfig ConfigFor(const Options& options) {
    engine::WindowConfig config;
    config.title = Misc::kGameTitle;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    // A driven run draws as fast as it can; a person's run waits for the display.
    config.vsync = options.scriptFile.empty() && options.autoplay.empty();
    // Follows vsync, so a scripted or autoplayed run leaves quality fitting off as well.
    config.fitQuality = config.vsync;
    return config;
}

} // namespace

// Members initialise in the header's order, and that order matters: the loading node starts
// reading on its own thread first, so the work overlaps with the window opening. The picture and
// glyph readers each hold a copy of the shared future and wait on the same result. The renderer
// comes after the window, whose GL context it needs.
WindowedRun::WindowedRun(GameSession& session, const Options& options)
    : session_(session), options_(options),
      loadingScreen_(std::async(std::launch::async, LoadingPreview::ReadNode, std::string(kGameScene)).share()),
      loadingPictures_(
          engine::ReadPicturesAhead(options.content, [node = loadingScreen_] { return LoadingPreview::PictureNames(node.get()); })),
      loadingGlyphs_(engine::ReadGlyphsAhead(options.content, [node = loadingScreen_] { return LoadingPreview::Texts(node.get()); })),
      window_(ConfigFor(options)), events_(window_),
      renderer_(engine::CreateGlesRenderer(options.content, loadingPictures_, loadingGlyphs_)),
      screenshots_(options.screenshotDir, !options.screenshotDir.empty() && !options.autoplay.empty()) {
    engine::SetCurrentRenderer(renderer_.get());
    renderer_->SetQuality(engine::RenderQuality::Of(window_.Tier()));
    events_.SyncScreenSize(); // the scene's start-up already sees the window's size
}

WindowedRun::~WindowedRun() {
    if (presented_) {
        char line[64];
        std::snprintf(line, sizeof line, "longest frame %.1f ms", longestFrameMs_);
        engine::Log::Info(line);
        if (steadyFrames_.Count() > 0) engine::Log::Info("after the warm-up, " + steadyFrames_.Summary());
    }
    // The driver's callback captures this, so its registration goes before any member that Render
    // uses.
    render_ = {};
    // The session's frames go on headless: the window and its events end here.
    session_.DriveHeadless();
    // These two are global settings that outlive this object; they are cleared while sound_ and
    // renderer_ still exist.
    engine::SoundPlayer::SetBackend(nullptr);
    engine::SetCurrentRenderer(nullptr);
}

void WindowedRun::Boot() {
    session_.AwaitContentCheck();
    ShowLoadingPreview();
    DriverHooks hooks;
    hooks.screenshot = [this](const std::string& file) { return screenshots_.Request(file); };
    hooks.tapPicture = [this](const std::string& label) { screenshots_.RequestNumbered(label); };
    session_.Boot(std::move(hooks));
    // What the loading screen hands over to: decoded while the bar fills.
    renderer_->PrefetchPictures(ScreenPictures(session_.World(), NameUtils::MainView));
    engine::FrameDriver& driver = session_.Drive(*this, engine::FramePacing::Window(session_.Driven()));
    render_ = driver.Add(engine::FrameDriver::Phase::Render, [this] { Render(); });
    events_.SyncScreenSize(); // now the scene's canvases exist
}

int WindowedRun::Run() {
    while (Turn()) {}
    return ExitCode();
}

// Records how the run ended and returns false, so Turn can return the call directly. A failed
// screenshot turns a done run into kExitScriptFailed; a code that already tells of another ending
// is kept.
bool WindowedRun::End(int code) {
    screenshots_.Finish();
    if (code == GameSession::kExitDone && !screenshots_.Failure().empty()) {
        engine::Log::Error(screenshots_.Failure());
        code = GameSession::kExitScriptFailed;
    }
    exitCode_ = code;
    return false;
}

double WindowedRun::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// SDL_Delay takes whole milliseconds and the cast drops the fraction, so one is added to avoid
// waking early: 0.0042 s is 4.2, cut to 4, and sleeps 5 ms.
void WindowedRun::Sleep(double seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000.0) + 1); }

bool WindowedRun::PollEvents(int waitMs) {
    events_.Poll(waitMs);
    return !events_.QuitRequested();
}

// Once exitCode_ is set, further calls return false without stepping the session. A step that
// presented nothing skips the screenshot check and the preparation.
bool WindowedRun::Turn() {
    if (exitCode_) return false;
    if (!session_.Step()) return End(GameSession::kExitDone);
    if (session_.Driver().Presented()) {
        if (!screenshots_.Failure().empty()) {
            engine::Log::Error(screenshots_.Failure());
            return End(GameSession::kExitScriptFailed);
        }
        if (options_.exitAfterFirstFrame) return End(GameSession::kExitDone);
        if (!prepared_) PrepareNext();
    }
    if (auto code = session_.Outcome()) {
        // The screen that ended the run (the bot stops at the punishment screen) still settles
        // and gets its picture: a few more frames.
        if (*code != GameSession::kExitDone || !screenshots_.Waiting()) return End(*code);
    }
    return true;
}

// Waits for the loading node, rethrowing whatever its reader threw. With nothing to build, no
// frame is shown here and the first presented frame is left to the session. The preview objects
// are removed again before Boot boots the session.
void WindowedRun::ShowLoadingPreview() {
    const std::vector<engine::GameObject*> preview = LoadingPreview::Build(loadingScreen_.get(), kGameScene);
    if (preview.empty()) return;
    events_.SyncScreenSize();
    Render();
    Present();
    LoadingPreview::Remove(preview);
}

// While the sound library is still opening, turns go to renderer steps. Sound takes one turn, and
// prepared_ is set only on a later turn when PrepareStep returns false and sound_ exists. sound_
// is kept even if its device did not open, so a machine without audio still gets prepared.
void WindowedRun::PrepareNext() {
    if (!sound_ && SoundLibraryReady()) {
        sound_ = std::make_shared<engine::MixerSoundBackend>();
        if (sound_->IsOpen()) engine::SoundPlayer::SetBackend(sound_);
    } else if (!renderer_->PrepareStep()) {
        prepared_ = sound_ != nullptr;
    }
}

// The first call starts the opening and later ones only poll with a zero wait. get() is never
// called, so the future stays valid and the opening starts once.
bool WindowedRun::SoundLibraryReady() {
    if (!soundLibrary_.valid()) soundLibrary_ = std::async(std::launch::async, engine::MixerSoundBackend::OpenLibrary);
    return soundLibrary_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void WindowedRun::Render() {
    const glm::ivec2 size = window_.RenderSize();
    if (size.x <= 0 || size.y <= 0) return;
    // The phases are marked in a fixed order, here and in Present, which begins the next frame's
    // timing. Waiting for the display has its own mark, so it is not counted as drawing.
    phases_.End(engine::FramePhases::Phase::Update, NowMs());
    window_.AwaitShownFrame();
    phases_.End(engine::FramePhases::Phase::Wait, NowMs());
    window_.BeginFrame();
    renderer_->Render(session_.World(), engine::BuildScreenDrawList(session_.World(), size), size.x, size.y);
    phases_.End(engine::FramePhases::Phase::Draw, NowMs());
    screenshots_.AfterRender(*renderer_);
    phases_.End(engine::FramePhases::Phase::Capture, NowMs());
}

void WindowedRun::Present() {
    window_.Present();
    const auto now = std::chrono::steady_clock::now();
    phases_.End(engine::FramePhases::Phase::Present, NowMs());
    // An interval needs an earlier present, so the first frame only sets the base and logs the
    // start-up time. Before prepared_ is set, a 62 ms frame can only raise the longest; afterwards
    // it also joins the steady frames and, being over 50, is logged.
    if (presented_) {
        const double frameMs = std::chrono::duration<double, std::milli>(now - lastPresent_).count();
        longestFrameMs_ = std::max(longestFrameMs_, frameMs);
        if (prepared_) steadyFrames_.Add(frameMs);
        if (prepared_ && frameMs > kLongFrameMs) LogLongFrame(frameMs);
        // Must follow LogLongFrame, which still reads the phases of the frame just ended.
        phases_.Begin(NowMs());
        lastPresent_ = now;
        // A driven run steps as fast as it can draw, and its frames say nothing of what a person sees.
        if (prepared_ && !session_.Driven() && window_.OnFrameShown(frameMs)) {
            renderer_->SetQuality(engine::RenderQuality::Of(window_.Tier()));
            events_.SyncScreenSize();
        }
        return;
    }
    lastPresent_ = now;
    phases_.Begin(NowMs());
    presented_ = true;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
    char line[96];
    std::snprintf(line, sizeof line, "first frame presented after %.1f ms, %d draw calls", ms, DrawCalls());
    engine::Log::Info(line);
}

// Its end is on the monotonic clock that `perf record -k mono` stamps samples with.
void WindowedRun::LogLongFrame(double frameMs) const {
    char line[96];
    std::snprintf(line, sizeof line, "long frame %lld, %.1f ms, ending at %.3f s, on ", engine::Time::frameCount, frameMs,
                  NowMs() / 1000.0);
    engine::Log::Info(line + ScreenShown() + ": " + phases_.Summary());
}

int WindowedRun::DrawCalls() const { return renderer_->DrawCalls(); }
