/*
 * Helpers for weighted picks, child lists and delayed actions.
 */
#include "game/foundation/Extensions.h"

namespace Misc {

int Extensions::RandomIndexByWeight(const std::vector<int>& weights) {
    long long total = 0;
    for (int w : weights) total += w;
    // Weights {2, 0, 3} give r from 0 to 4: 0 and 1 pick index 0, 2 to 4 pick index 2. A zero
    // weight never widens the prefix, so it can't be picked.
    const long long r = total > 0 ? engine::Random::RangeInclusive(0, static_cast<int>(total - 1)) : 0;
    long long prefix = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        prefix += weights[i];
        if (r < prefix) return static_cast<int>(i);
    }
    return -1;
}

void Extensions::ClearChildren(engine::GameObject& parent) {
    // Loops over a copied list, not the parent's own.
    for (engine::GameObject* child : GetChildren(parent)) parent.world().Destroy(child);
}

std::vector<engine::GameObject*> Extensions::GetChildren(const engine::GameObject& parent) {
    std::vector<engine::GameObject*> children;
    for (auto& child : parent.Children()) children.push_back(child);
    return children;
}

engine::Routine Extensions::ExecuteDelay(std::function<void()> action, float delay) {
    co_await engine::WaitSeconds{delay};
    if (action) action();
}

} // namespace Misc
