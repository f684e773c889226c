#include "game/flow/ScoreManager.h"

#include "engine/core/Random.h"

namespace Manager {

int ScoreManager::RandomScoreBySingleCorrect() const { return engine::Random::RangeInclusive(5, 6); }

int ScoreManager::RandomScoreBySingleError() const { return engine::Random::RangeInclusive(0, 1) == 1 ? 3 : 1; }

int ScoreManager::RandomScoreByCorrectNum(int correctNum) const {
    switch (correctNum) {
    case 1: return engine::Random::RangeInclusive(2, 3);
    case 2: return engine::Random::RangeInclusive(4, 5);
    case 3: return engine::Random::RangeInclusive(6, 7);
    case 4: return engine::Random::RangeInclusive(8, 9);
    default: return 1;
    }
}

} // namespace Manager
