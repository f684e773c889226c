#pragma once
// A world with a throw-away content folder and the UI component types, shared by the UI tests.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetDB.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "tests/game/TempContent.h"

namespace engine::ui_test {

struct RectSpec {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

inline RectTransform* AddRect(GameObject* object, const RectSpec& spec) {
    auto* rt = object->AddComponent<RectTransform>();
    rt->anchorMin = spec.anchorMin;
    rt->anchorMax = spec.anchorMax;
    rt->pivot = spec.pivot;
    rt->anchoredPosition = spec.position;
    rt->sizeDelta = spec.size;
    return rt;
}

inline constexpr RectSpec kFill{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};

// One fresh world (and content folder) per fixture; frames are the headless 1/60 s.
class UiWorld {
public:
    UiWorld() : db_(std::make_unique<AssetDB>(content_.Root())), world_(std::make_unique<World>()) { RegisterUiComponents(); }
    ~UiWorld() {
        world_.reset();
        db_.reset();
    }

    World& world() { return *world_; }
    const TempContent& content() const { return content_; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world_->Frame(1.0f / 60.0f);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

private:
    TempContent content_;
    std::unique_ptr<AssetDB> db_;
    std::unique_ptr<World> world_;
};

} // namespace engine::ui_test
