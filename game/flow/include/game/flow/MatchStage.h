#pragma once
#include <stdexcept>

namespace engine {
class GameObject;
}

// What the match's spine and its camera ask of the girls and the HUD, which sit above the flow:
// the game binds the one that plays them on its stage at start.
class MatchStage {
public:
    virtual ~MatchStage() = default;

    // The player's girl: the camera rides on her and follows her.
    virtual engine::GameObject* PlayerObject() = 0;
    // After the camera's run-in: both girls walk, the HUD opens and the boards are laid.
    virtual void StartRun() = 0;
    virtual int PlayerTotal() = 0;
    virtual int RivalTotal() = 0;
    // She dances and the rival drops into the water, or she mourns.
    virtual void PlayWin() = 0;
    virtual void PlayLoss() = 0;
    // The end of both: the dance, the water and the romance scene stop, or the mourning.
    virtual void EndWin() = 0;
    virtual void EndLoss() = 0;
    // Both girls dressed and standing at the start again, their scores cleared, the boards gone
    // and the end trigger armed.
    virtual void ResetStage() = 0;

    static void Bind(MatchStage& stage) { bound_ = &stage; }
    // Throws when the game has bound none (a scene played without the game's components).
    static MatchStage& Bound() {
        if (!bound_) throw std::logic_error("MatchStage: no stage bound");
        return *bound_;
    }

private:
    static inline MatchStage* bound_ = nullptr;
};
