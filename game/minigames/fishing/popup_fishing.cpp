/*
 * Runs one fishing session, from the cast to a landed, escaped or abandoned fish. Three routines
 * carry the timing: the wait for the bite, the escape countdown and the moving zone. Once a fish
 * bites, Update first tests the marker against the zone, adding time while it is inside, and then
 * moves the bar by the reel button's state. Landing and escape both ask the player to stand up;
 * StopFishing is the common clean-up that halts the routines and closes the popup.
 */
#include "game/minigames/fishing/popup_fishing.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/interaction/interaction_rules.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/minigames/fishing/fish_pool.hpp"
#include "game/minigames/fishing/fishing_rod.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopupFishing);
LW_REGISTER_COMPONENT(FishingReelButton);

namespace {
void ShowFishingPart(const engine::Ref<engine::GameObject>& part, bool shown) {
  if (engine::GameObject* go = part.Get()) go->SetActive(shown);
}
void PlayFishingSound(std::string_view sound) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(sound, false);
}
void SetFillHeight(const engine::Ref<engine::ui::RectTransform>& fill, float height) {
  if (engine::ui::RectTransform* r = fill.Get()) r->SetSizeDelta({r->sizeDelta().x, height});
}
void ShowCrosshair(bool shown) {
  if (GameManager* manager = GameManager::InstanceIfAlive()) ShowFishingPart(manager->centerObject, shown);
}
}  // namespace

void PopupFishing::Describe(engine::Fields<PopupFishing>& f) {
  f.Required("fishingBarObject", &PopupFishing::fishingBarObject)
      .Required("topObject", &PopupFishing::topObject)
      .Required("redProcess", &PopupFishing::redProcess)
      .Required("greenProcess", &PopupFishing::greenProcess)
      .Required("runObject", &PopupFishing::runObject)
      .Required("fishPool", &PopupFishing::fishPool)
      .Required("fishingRod", &PopupFishing::fishingRod);
  f("objective1", &PopupFishing::objective1)("objective2", &PopupFishing::objective2)(
      "runObjectFallingSpeed", &PopupFishing::runObjectFallingSpeed)("MAX_SIZE", &PopupFishing::MAX_SIZE);
}

// A held rise takes two frames: one sets the target, the next lets current catch up, so the mean
// speed is v. With v 300 and dt 0.02 from 0, the heights shown are 12, 12, 24, 24. Released at
// current 12 and target 24, target drops to 18 and current would reach 30, so it stops at 18.
float PopupFishing::MoveBar(float& current, float& target, bool held, float v, float dt, float maxSize) {
  if (held) {
    if (target > current)
      current = target;
    else
      target = current + 2.f * v * dt;
    target = std::min(target, maxSize);
    return target;
  }
  if (target > current) {
    target -= v * dt;
    current += 3.f * v * dt;
    if (current >= target) {
      current = target;
      // Puts the target below any height, so the next released frame falls and the next held frame
      // starts a new rise.
      target = -1.f;
    }
  } else {
    current = std::max(0.f, current - v * dt);
  }
  return current;
}

PopupFishing::InsideStep PopupFishing::AddInside(float dt) {
  InsideStep step;
  currentHookFishTime += dt;
  for (const float mark : {3.f, 6.f, 9.f})
    if (lastHookFishTime < mark && currentHookFishTime >= mark) step.splash = true;
  step.landed = currentHookFishTime >= totalTimeToCatchFish;
  lastHookFishTime = currentHookFishTime;
  return step;
}

// The two objectives are left out because ShowFishingPart accepts empty refs; the parts tested
// here are dereferenced unchecked elsewhere.
bool PopupFishing::Wired() const {
  if (fishingBarObject && topObject && redProcess && greenProcess && runObject && fishPool && fishingRod) return true;
  engine::Log().error("fishing popup {}: its bar, pond or rod is missing; it plays nothing", gameObject().name());
  return false;
}

void PopupFishing::OnEnable() {
  BasePanel::OnEnable();
  if (!Wired()) return;
  Player* player = ScenePlayer();
  if (PlayerInteraction* hands = player ? player->playerInteraction() : nullptr) hands->SetActiveCloseButton(true);
  engine::Ref<PopupFishing> self(this);
  // Registered for every way of leaving; a landed fish takes it back in OnCatchedFish before the
  // player stands up.
  training_.AddToStandUp([self] {
    if (PopupFishing* p = self.Get()) p->SendStopFishingMessage();
  });
  currentSize = greenProcess->sizeDelta().y;
  DropDayCau();
  training_.Log(TrainingLog::Enter);
}

void PopupFishing::SendStopFishingMessage() { InteractableObject::SendMissionMessage(QuestText::kFishingStopped); }

void PopupFishing::OnCloseButtonClick() {
  BasePanel::OnCloseButtonClick();
  training_.Log(TrainingLog::Exit);
}

void PopupFishing::DropDayCau() {
  Player* player = ScenePlayer();
  if (PlayerInteraction* hands = player ? player->playerInteraction() : nullptr)
    if (PlayerAnimation* anim = hands->playerAnimation()) {
      anim->SetActionIndex(0);
      anim->Action();
    }
  fishingRod->DropDayCau();
  // A second cast drops the earlier wait, which would otherwise bring a bite of its own.
  StopRoutine(corWaitForFish_);
  corWaitForFish_ = StartRoutine(IEWaitForFish());
  ShowFishingPart(objective2, false);
  ShowFishingPart(objective1, true);
}

engine::Routine PopupFishing::IEWaitForFish() {
  co_await engine::Seconds{gameObject().world().random().Range(2.f, 5.f)};
  Fish* fish = fishPool->GetRandomFish();
  // An empty pond ends the wait without a bite, so neither the bar nor the escape countdown
  // starts.
  if (!fish) co_return;
  hookingFish = fish;
  fishingRod->CatchFish(*fish);
  StartHookFish();
  corCatchFish_ = StartRoutine(IECatchFish());
}

void PopupFishing::StartHookFish() {
  IsHookingFish = true;
  totalTimeToCatchFish = 7.f;
  // Both times restart together; a last time kept from an earlier fish would swallow the splash
  // marks of this one.
  currentHookFishTime = 0.f;
  lastHookFishTime = 0.f;
  fishingBarObject->SetActive(true);
  StopRoutine(corZone_);
  corZone_ = StartRoutine(IERandomMoveMovingZone());
  ShowFishingPart(objective1, false);
  ShowFishingPart(objective2, true);
  engine::Log().info("fishing: a fish bites");
}

engine::Routine PopupFishing::IERandomMoveMovingZone() {
  engine::Random& random = gameObject().world().random();
  for (;;) {
    const float y = random.Range(kZoneMinY, kZoneMaxY);
    engine::tween::To(*runObject, &engine::ui::RectTransform::anchoredPosition,
                      &engine::ui::RectTransform::SetAnchoredPosition, glm::vec2(0.f, y), 1.f);
    co_await engine::Seconds{1.0};
    co_await engine::Seconds{1.0 + random.Range(0.5f, 1.5f)};
  }
}

// Counts from the bite regardless of the time spent inside the zone. The stand-up message stays
// registered here, unlike after a landing.
engine::Routine PopupFishing::IECatchFish() {
  co_await engine::Seconds{kEscapeSeconds};
  PlayFishingSound(StringConst::SOUND_FAIL_MINIGAME);
  engine::Log().info("fishing: the fish got away");
  fishingRod->StopHookFish();
  training_.StandUp();
  training_.Log(TrainingLog::Fail);
}

void PopupFishing::Update() {
  if (!IsHookingFish) return;
  const float dt = static_cast<float>(gameObject().world().time().deltaTime);
  CheckRunObjectPosition(dt);
  // Tested again because the check above can land the fish, and the stand-up that follows may
  // already have ended the session.
  if (IsHookingFish) MoveRunObject(dt);
}

void PopupFishing::ShowFill(bool inside) {
  greenProcess->gameObject().SetActive(inside);
  redProcess->gameObject().SetActive(!inside);
}

void PopupFishing::CheckRunObjectPosition(float dt) {
  const float zoneHalf = runObject->sizeDelta().y / 2.f;
  // Both heights are anchored positions and the bound is exclusive: in a zone 100 high the marker
  // counts as inside at a distance of 49 but not at 50. Time outside adds nothing and takes
  // nothing away.
  const bool inside = std::abs(topObject->anchoredPosition().y - runObject->anchoredPosition().y) < zoneHalf;
  if (!inside) {
    // The green fill's active state doubles as the memory of the last result, so the fills are
    // switched just when it changes.
    if (greenProcess->gameObject().activeSelf()) ShowFill(false);
    return;
  }
  if (!greenProcess->gameObject().activeSelf()) ShowFill(true);
  const InsideStep step = AddInside(dt);
  if (step.splash) fishingRod->PlaySplashWater();
  if (step.landed) OnCatchedFish();
}

// Both fills get the same height, though one of them is hidden, so that the bar does not jump when
// the colour changes.
void PopupFishing::MoveRunObject(float dt) {
  const float shown = MoveBar(currentSize, targetSize, IsMouseDown, runObjectFallingSpeed, dt, MAX_SIZE);
  SetFillHeight(greenProcess, shown);
  SetFillHeight(redProcess, shown);
  topObject->SetAnchoredPosition({0.f, shown});
}

void PopupFishing::OnCatchedFish() {
  PlayFishingSound(StringConst::SOUND_FISH_SUCCESS);
  engine::Log().info("fishing: a fish landed after {:.2f} s inside the zone", currentHookFishTime);
  training_.SendPlayMessage();
  fishingRod->StopHookFish();
  // Has to come before StandUp, or a landed fish would also send the message of a stopped session.
  training_.RemoveFromStandUp();
  training_.StandUp();
  training_.AddExperience(1);
  training_.Log(TrainingLog::Success);
}

// Called by the rod's seat when the player stands up. Clearing IsHookingFish halts Update, and
// stopping the routines keeps a late bite or escape from reaching a closed popup.
void PopupFishing::StopFishing() {
  if (!Wired()) return;
  IsMouseDown = false;
  IsHookingFish = false;
  currentHookFishTime = 0.f;
  fishingBarObject->SetActive(false);
  StopRoutine(corWaitForFish_);
  StopRoutine(corCatchFish_);
  StopRoutine(corZone_);
  fishingRod->StopHookFish();
  ShowFishingPart(objective1, false);
  ShowFishingPart(objective2, true);
  ShowCrosshair(true);
  if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::Fishing, false);
}

// Writes the state every frame from pointer and key together, so letting go of one does not
// release the reel while the other is held.
void FishingReelButton::Update() {
  PopupFishing* p = popup.Get();
  if (!p) return;
  engine::input::InputSystem* input = engine::input::InputSystem::Find(gameObject().world());
  const bool keyHeld = input && input->GetButton("reel");
  p->SetMouseDown(pressed_ || keyHeld);
}

// A button disabled under the finger may get no pointer-up; without this the reel would count as
// held when it is shown again.
void FishingReelButton::OnDisable() { pressed_ = false; }
void FishingReelButton::OnPointerDown(engine::ui::PointerEventData&) { pressed_ = true; }
void FishingReelButton::OnPointerUp(engine::ui::PointerEventData&) { pressed_ = false; }

}  // namespace game
