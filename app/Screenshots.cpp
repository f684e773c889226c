/*
 * Saves rendered frames as PNG files, either under a name passed to Request or numbered under a
 * label. Requests and newly shown screens are only queued; AfterRender reads the frame once and
 * serves all that is due from it. Named files are written before AfterRender returns, numbered
 * ones on another thread whose futures sit in writes_. Collect takes in the finished ones, so
 * logging and failure_ stay on the calling thread.
 */
#include "app/Screenshots.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/InputDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UILayer.h"

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Under another name until it is whole: one who watches the folder never reads half a picture.
bool WriteWhole(const std::filesystem::path& path, const engine::Picture& frame) {
    std::filesystem::path part = path;
    part += ".part";
    std::error_code ec;
    if (engine::WritePng(part.string(), frame)) {
        // A rename within one folder puts the finished picture in place in one step, replacing an
        // older file of that name.
        std::filesystem::rename(part, path, ec);
        if (!ec) return true;
    }
    std::filesystem::remove(part, ec);
    return false;
}

} // namespace

Screenshots::Screenshots(std::filesystem::path dir, bool watchScreens) : dir_(std::move(dir)), watchScreens_(watchScreens) {}

Screenshots::~Screenshots() { Finish(); }

// Blocks until the background writes are done; a failure among the last pictures may be known only
// after this.
void Screenshots::Finish() { Collect(true); }

void Screenshots::Collect(bool wait) {
    std::erase_if(writes_, [&](std::future<Written>& write) {
        // A zero wait only polls; when wait is set this is skipped and get() blocks.
        if (!wait && write.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        Report(write.get());
        return true;
    });
}

void Screenshots::Report(const Written& written) {
    for (const auto& path : written.saved) engine::Log::Info("screenshot " + path.string());
    // Keeps the first failure; the empty text of a good write changes nothing.
    if (failure_.empty()) failure_ = written.failure;
}

// Also runs on a background thread from a lambda that captures no this, so results travel back in
// Written instead of through members. It stops at the first failure but still lists the files
// saved before it.
Screenshots::Written Screenshots::WriteAll(const std::vector<std::filesystem::path>& paths, const engine::Picture& frame) {
    Written written;
    for (const auto& path : paths) {
        if (!WriteWhole(path, frame)) {
            written.failure = (frame.Empty() ? "no frame to save as " : "cannot write the screenshot ") + path.string();
            break;
        }
        written.saved.push_back(path);
    }
    return written;
}

std::string Screenshots::Request(const std::string& file) {
    // Normalising resolves inner dots first: a/../b.png becomes b.png, while a/../../b.png becomes
    // ../b.png and is refused.
    const std::filesystem::path relative = std::filesystem::path(file).lexically_normal();
    // The script names a file in the folder; it does not get to write elsewhere.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name() || *relative.begin() == "..")
        return "the screenshot \"" + file + "\" must be a file inside the screenshot folder";
    const std::filesystem::path path = dir_ / relative;
    std::error_code ec;
    // A link inside the folder could still lead out of it: compare where the path really goes.
    const auto root = std::filesystem::weakly_canonical(std::filesystem::absolute(dir_.empty() ? "." : dir_), ec);
    const auto target = std::filesystem::weakly_canonical(std::filesystem::absolute(path), ec);
    // From /shots to /etc/a.png the relative path is ../etc/a.png, and its first part shows that
    // it leads out.
    const auto inside = target.lexically_relative(root);
    if (ec || inside.empty() || *inside.begin() == "..")
        return "the screenshot \"" + file + "\" must be a file inside the screenshot folder";
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return "cannot make the folder " + path.parent_path().string() + ": " + ec.message();
    requested_.push_back(path);
    return "";
}

void Screenshots::RequestNumbered(const std::string& label) {
    if (watchScreens_) numbered_.push_back(label);
}

void Screenshots::Watch() {
    engine::UILayer* ui = GameProbe::Ui();
    std::vector<std::string> shown = ui ? ui->ShownNames() : std::vector<std::string>{};
    for (const std::string& name : shown) {
        const bool waiting = std::any_of(watched_.begin(), watched_.end(), [&](const Watched& w) { return w.name == name; });
        // Only a screen absent at the previous call starts a wait, so one that stays up is queued
        // once per appearance.
        if (!Contains(shownBefore_, name) && !waiting) watched_.push_back({name, engine::Time::unscaledTime + kSettleSeconds});
    }
    // A screen that went away before it settled is not saved.
    std::erase_if(watched_, [&](const Watched& w) { return !Contains(shown, w.name); });
    shownBefore_ = std::move(shown);
}

void Screenshots::AfterRender(engine::Renderer& renderer) {
    Collect(false);
    if (watchScreens_) Watch();
    std::vector<std::filesystem::path> paths = std::move(requested_);
    // A moved-from vector has no promised content, so it is emptied before new requests arrive.
    requested_.clear();
    std::vector<std::string> labels = std::move(numbered_);
    numbered_.clear();
    for (auto it = watched_.begin(); it != watched_.end();) {
        // The tiny margin lets a screen count as due when rounding leaves the clock a hair short.
        if (it->due > engine::Time::unscaledTime + 1e-9) {
            ++it;
            continue;
        }
        labels.push_back(it->name);
        it = watched_.erase(it);
    }
    std::vector<std::filesystem::path> numbered;
    for (const std::string& label : labels) {
        char number[16];
        // The count goes up before use and is padded, as in 0007-Label.png, so names sort in
        // saving order.
        std::snprintf(number, sizeof number, "%04d-", ++screensSaved_);
        numbered.push_back(dir_ / (number + label + ".png"));
    }
    // Leaves before ReadFrame, so a frame with nothing to save is not read back.
    if (paths.empty() && numbered.empty()) return;
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::create_directories(dir_, ec);
    // Shared, so the picture outlives this call for as long as the background write needs it.
    auto frame = std::make_shared<const engine::Picture>(renderer.ReadFrame());
    // What a script asks for is whole before its next line, which may read it; the bot's
    // pictures are written meanwhile.
    if (!paths.empty()) Report(WriteAll(paths, *frame));
    if (!numbered.empty())
        writes_.push_back(
            std::async(std::launch::async, [frame, numbered = std::move(numbered)] { return WriteAll(numbered, *frame); }));
}
