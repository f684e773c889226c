#pragma once
#include "engine/core/Fields.h"
#include "game/flow/GameData.h"
#include "game/foundation/Singleton.h"

namespace Manager {

// The spine of a match: starts it, decides the winner after the finale, leads into the victory
// or the defeat path, and puts the stage back for the next match.
class GameManager : public Misc::Singleton<GameManager> {
public:
    ENGINE_COMPONENT(GameManager)

    // The board being played: index into the current level's dress-up list.
    int indexTrigger = 0;

    void Reflect(engine::FieldVisitor& v) override { v.Field("indexTrigger", indexTrigger); }

    void StartGame();
    void GameResult();
    void MoveCamera();
    void GameDefeat();
    // Saves what the match won, moves on a level and puts the stage back.
    void GameVictory(const GameData::Victory& won = {});
    void GameFail();
    void ResetGame();

private:
    void OnRunInComplete();
};

} // namespace Manager
