#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

// A character on the stage: its match state (picks, score, judges' cards), dressing by clothing
// name through its built-in clothing objects, and walking along its facing.
class BaseCharacter : public engine::Component {
public:
    float moveSpeed = 2.5f;
    engine::Handle<engine::Animator> animator;
    int correctCount = 0;
    int totalScore = 0;
    engine::Handle<engine::ParticleEffect> chargeVFX;
    engine::Handle<engine::GameObject> currentTop;
    engine::Handle<engine::GameObject> currentPants;
    engine::Handle<engine::GameObject> currentHair;
    engine::Handle<engine::GameObject> currentShoes;
    engine::Handle<engine::GameObject> currentHat;
    engine::Handle<engine::GameObject> currentHandheld;
    int currentAnimatorWeight = -1;
    std::vector<engine::Handle<engine::GameObject>> handheldList;
    int scoreCard1 = 0;
    int scoreCard2 = 0;
    int scoreCard3 = 0;
    bool isWalk = false;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    void StartWalk();
    void EndWalk();
    void StartShow();
    void EndShow();
    void SwapCloth(const std::string& clothName);
    engine::GameObject* ShowHandheldByName(const std::string& handheldName) const;
    void ResetHandheld();
    void ResetHat();
    void InitCloth();
    void PlayChargeVFX();
    // The three judges' cards for her correct picks, added to her total.
    void DrawScoreCards();
    // "ScoreCardPopup" with her three cards, at the end of her show walk.
    void ShowScoreCards();

protected:
    void SetAnimatorBool(const char* name, bool value);

private:
    // Hides the piece shown before (if any) and shows the named direct child in its place.
    void Replace(engine::Handle<engine::GameObject>& current, const std::string& clothName);
    void SetLayerWeight(int index, float weight);
};
