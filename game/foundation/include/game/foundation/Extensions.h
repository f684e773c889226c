#pragma once
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace Misc {

// Small list helpers. Random order is made by sorting on a fresh GUID per element, so every
// order is equally likely.
struct Extensions {
    template <class T>
    static std::vector<T> DisOrderedList(const std::vector<T>& list) {
        std::vector<std::pair<engine::Guid, size_t>> keys;
        keys.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) keys.emplace_back(engine::Random::NewGuid(), i);
        std::sort(keys.begin(), keys.end());
        std::vector<T> result;
        result.reserve(list.size());
        for (auto& [guid, index] : keys) result.push_back(list[index]);
        return result;
    }

    template <class T>
    static std::vector<T> GetRandomElems(const std::vector<T>& list, int num) {
        if (num < 0) throw std::out_of_range("num must not be negative");
        if (list.size() < static_cast<size_t>(num)) throw std::runtime_error("List member is not enough");
        std::vector<T> shuffled = DisOrderedList(list);
        shuffled.resize(static_cast<size_t>(num));
        return shuffled;
    }

    template <class T>
    static T GetRandomOne(const std::vector<T>& list) {
        return GetRandomElems(list, 1).front();
    }

    template <class T>
    static std::vector<T> GetExtendedList(const std::vector<T>& list, const std::vector<T>& values) {
        std::vector<T> result = list;
        result.insert(result.end(), values.begin(), values.end());
        return result;
    }

    template <class T>
    static T RandomOne(const std::vector<T>& values) {
        if (values.empty()) throw std::out_of_range("RandomOne on an empty array");
        return values[static_cast<size_t>(engine::Random::RangeInclusive(0, static_cast<int>(values.size()) - 1))];
    }

    // Index k comes back with probability weight k / total; -1 when every weight is 0.
    static int RandomIndexByWeight(const std::vector<int>& weights);

    // The children are destroyed at the end of the frame.
    static void ClearChildren(engine::GameObject& parent);
    static std::vector<engine::GameObject*> GetChildren(const engine::GameObject& parent);

    static glm::vec3 ReplaceX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
    static glm::vec3 ReplaceY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
    static glm::vec3 ReplaceZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }

    // Waits `delay` game seconds, then runs the action; start it on a component.
    static engine::Routine ExecuteDelay(std::function<void()> action, float delay);
};

} // namespace Misc
