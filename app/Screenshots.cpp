#include "app/Screenshots.h"

#include <algorithm>
#include <cstdio>

#include "app/InputDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UILayer.h"

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

Screenshots::Screenshots(std::filesystem::path dir, bool watchScreens) : dir_(std::move(dir)), watchScreens_(watchScreens) {}

std::string Screenshots::Request(const std::string& file) {
    const std::filesystem::path relative = std::filesystem::path(file).lexically_normal();
    // The script names a file in the folder; it does not get to write elsewhere.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name() || *relative.begin() == "..")
        return "the screenshot \"" + file + "\" must be a file inside the screenshot folder";
    const std::filesystem::path path = dir_ / relative;
    std::error_code ec;
    // A link inside the folder could still lead out of it: compare where the path really goes.
    const auto root = std::filesystem::weakly_canonical(std::filesystem::absolute(dir_.empty() ? "." : dir_), ec);
    const auto target = std::filesystem::weakly_canonical(std::filesystem::absolute(path), ec);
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
        if (!Contains(shownBefore_, name) && !waiting) watched_.push_back({name, engine::Time::unscaledTime + kSettleSeconds});
    }
    // A screen that went away before it settled is not saved.
    std::erase_if(watched_, [&](const Watched& w) { return !Contains(shown, w.name); });
    shownBefore_ = std::move(shown);
}

void Screenshots::AfterRender(engine::Renderer& renderer) {
    if (watchScreens_) Watch();
    std::vector<std::filesystem::path> paths = std::move(requested_);
    requested_.clear();
    std::vector<std::string> labels = std::move(numbered_);
    numbered_.clear();
    for (auto it = watched_.begin(); it != watched_.end();) {
        if (it->due > engine::Time::unscaledTime + 1e-9) {
            ++it;
            continue;
        }
        labels.push_back(it->name);
        it = watched_.erase(it);
    }
    for (const std::string& label : labels) {
        char number[16];
        std::snprintf(number, sizeof number, "%04d-", ++screensSaved_);
        paths.push_back(dir_ / (number + label + ".png"));
    }
    if (paths.empty()) return;
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::create_directories(dir_, ec);
    const engine::Picture frame = renderer.ReadFrame();
    for (const auto& path : paths) {
        if (engine::WritePng(path.string(), frame)) {
            engine::Log::Info("screenshot " + path.string());
        } else if (failure_.empty()) {
            failure_ = frame.Empty() ? "no frame to save as " + path.string() : "cannot write the screenshot " + path.string();
        }
    }
}
