/*
 * Passes each scoring call straight to MatchRules and keeps no state, so scene and simulator score
 * by the same rules.
 */
#include "game/flow/ScoreManager.h"

#include "game/flow/MatchRules.h"

namespace Manager {

int ScoreManager::RandomScoreBySingleCorrect() const { return MatchRules::PickScore(true); }

int ScoreManager::RandomScoreBySingleError() const { return MatchRules::PickScore(false); }

int ScoreManager::RandomScoreByCorrectNum(int correctNum) const { return MatchRules::JudgeCard(correctNum); }

} // namespace Manager
