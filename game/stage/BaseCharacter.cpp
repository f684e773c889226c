/*
 * Dresses, moves and scores a character on the runway. Clothes are objects found by name: putting
 * one on hides the piece held in that slot's handle and shows the new one, so the handles have to
 * match what is visible. A handheld also raises an animator layer, whose index is remembered so
 * that the next change can lower it. Walking is a flag that Update turns into movement, and score
 * cards are drawn first and shown later from the stored values.
 */
#include "game/stage/BaseCharacter.h"

#include "engine/core/Time.h"
#include "game/flow/ScoreManager.h"
#include "game/stage/PoseFlags.h"
#include "game/stage/StageScreens.h"
#include "game/wardrobe/ClothType.h"
#include "game/wardrobe/ResLib.h"

namespace {

// Accepts null, so callers can pass an empty slot as it is.
void Hide(engine::GameObject* object) {
    if (object) object->SetActive(false);
}

} // namespace

void BaseCharacter::Reflect(engine::FieldVisitor& v) {
    v.Field("moveSpeed", moveSpeed);
    v.Field("animator", animator);
    v.Field("chargeVFX", chargeVFX);
    v.Field("handheldList", handheldList);
}

// Before the first frame: the default clothes are what she wears.
void BaseCharacter::Awake() {
    currentTop = engine::Handle<engine::GameObject>(gameObject()->FindChild("default_top"));
    currentPants = engine::Handle<engine::GameObject>(gameObject()->FindChild("default_pants"));
}

void BaseCharacter::Update() {
    if (!isWalk) return;
    // She moves along her own facing, local +Z turned by her rotation. Scaling by the frame time
    // keeps the speed independent of the frame rate: at moveSpeed 2, a frame of 0.5 s moves her 1
    // unit.
    engine::Transform& t = transform();
    t.localPosition += t.localRotation * glm::vec3(0, 0, 1) * engine::Time::deltaTime * moveSpeed;
}

void BaseCharacter::StartWalk() {
    SetAnimatorBool(PoseFlags::kWalk, true);
    isWalk = true;
}

void BaseCharacter::EndWalk() {
    SetAnimatorBool(PoseFlags::kWalk, false);
    isWalk = false;
}

void BaseCharacter::StartShow() { SetAnimatorBool(PoseFlags::kShow, true); }

void BaseCharacter::EndShow() { SetAnimatorBool(PoseFlags::kShow, false); }

// The old piece is hidden before the new one is looked up, so an unknown name leaves the slot
// empty with a null handle.
void BaseCharacter::Replace(engine::Handle<engine::GameObject>& current, const std::string& clothName) {
    Hide(current.Get());
    current = engine::Handle<engine::GameObject>(gameObject()->FindChild(clothName));
    if (current) current->SetActive(true);
}

// Tests the whole name for each kind word, independently and in this order; a name is expected to
// hold exactly one of them (the catalogue's naming rules).
void BaseCharacter::SwapCloth(const std::string& clothName) {
    auto has = [&](const char* word) { return clothName.find(word) != std::string::npos; };
    if (has("hair")) Replace(currentHair, clothName);
    if (has("top")) {
        Replace(currentTop, clothName);
        // For a top that counts as a suit the default pants are hidden as well; currentPants
        // itself is left unchanged.
        if (currentTop && Common::ResLib::Instance().IsSuit(currentTop->name)) Hide(gameObject()->FindChild("default_pants"));
    }
    if (has("pants")) Replace(currentPants, clothName);
    if (has("shoes")) Replace(currentShoes, clothName);
    if (has("hat")) Replace(currentHat, clothName);
    if (has("handheld")) {
        if (currentHandheld) {
            currentHandheld->SetActive(false);
            // The old layer is lowered by its stored index; -1 then stands for no layer.
            SetLayerWeight(currentAnimatorWeight, 0.0f);
            currentAnimatorWeight = -1;
        }
        currentHandheld = engine::Handle<engine::GameObject>(ShowHandheldByName(clothName));
        if (currentHandheld) currentHandheld->SetActive(true);
        if (engine::Animator* a = animator.Get()) {
            currentAnimatorWeight = a->GetLayerIndex(SplitName(clothName).front());
            SetLayerWeight(currentAnimatorWeight, 1.0f);
        }
    }
}

// Matches the exact name within handheldList and gives null when nothing fits. It does not show
// the item; SwapCloth does that.
engine::GameObject* BaseCharacter::ShowHandheldByName(const std::string& handheldName) const {
    for (const auto& item : handheldList)
        if (item && item->name == handheldName) return item.Get();
    return nullptr;
}

// Finds the layer again from the item's own name, which equals the cloth name it was chosen by.
// The handle and the stored index stay set, so the next handheld change hides and lowers them once
// more.
void BaseCharacter::ResetHandheld() {
    engine::GameObject* item = currentHandheld.Get();
    if (!item) return;
    item->SetActive(false);
    if (engine::Animator* a = animator.Get()) SetLayerWeight(a->GetLayerIndex(SplitName(item->name).front()), 0.0f);
}

void BaseCharacter::ResetHat() { Hide(currentHat.Get()); }

// Hair and shoes are hidden without a replacement, while hat and handheld have their own resets.
// The pants go on after the top, so default_pants ends up shown whatever the suit test did.
void BaseCharacter::InitCloth() {
    Hide(currentTop.Get());
    Hide(currentPants.Get());
    Hide(currentHair.Get());
    Hide(currentShoes.Get());
    SwapCloth("default_top");
    SwapCloth("default_pants");
    currentTop = engine::Handle<engine::GameObject>(gameObject()->FindChild("default_top"));
    currentPants = engine::Handle<engine::GameObject>(gameObject()->FindChild("default_pants"));
}

void BaseCharacter::PlayChargeVFX() {
    if (engine::ParticleEffect* vfx = chargeVFX.Get()) vfx->Play();
}

void BaseCharacter::SetAnimatorBool(const char* name, bool value) {
    if (engine::Animator* a = animator.Get()) a->SetBool(name, value);
}

void BaseCharacter::SetLayerWeight(int index, float weight) {
    // A negative index means no layer and is skipped, so callers need not test for it.
    if (engine::Animator* a = animator.Get(); a && index >= 0) a->SetLayerWeight(index, weight);
}

void BaseCharacter::DrawScoreCards() {
    auto* score = Manager::ScoreManager::Instance();
    scoreCard1 = score->RandomScoreByCorrectNum(correctCount);
    scoreCard2 = score->RandomScoreByCorrectNum(correctCount);
    scoreCard3 = score->RandomScoreByCorrectNum(correctCount);
    // The sum is added, not assigned: cards of 7, 8 and 9 raise the total by 24, and a second draw
    // would count on top of the first.
    totalScore += scoreCard1 + scoreCard2 + scoreCard3;
}

void BaseCharacter::ShowScoreCards() { StageScreens::Bound().ShowScoreCards(scoreCard1, scoreCard2, scoreCard3); }
