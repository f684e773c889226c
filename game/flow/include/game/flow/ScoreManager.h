#pragma once
#include "game/foundation/Singleton.h"

namespace Manager {

// The scene's door to the scoring rules (MatchRules), under the names the HUD and the girls call.
class ScoreManager : public Misc::Singleton<ScoreManager> {
public:
    ENGINE_COMPONENT(ScoreManager)

    // A correct pick: 5 or 6.
    int RandomScoreBySingleCorrect() const;
    // A wrong pick: 1 or 3, never 2.
    int RandomScoreBySingleError() const;
    // One judge's card for that many correct picks; 1 outside 1..4.
    int RandomScoreByCorrectNum(int correctNum) const;
};

} // namespace Manager
