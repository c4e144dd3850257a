/*
 * Runs grilling from raw piece to cooked food. Raw pieces announce on the bus when they enter or
 * leave the hands, and the camp fire answers by outlining the free slots of that kind and aiming
 * the marker. A slot given a piece runs a countdown routine, then swaps the piece for a copy of
 * its cooked template. The slot counts as occupied until Use hands that food to the player and
 * restores the accepted name.
 */
#include "game/props/kitchen/camp_fire.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/observer.hpp"
#include "game/core/utils.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/kitchen/food.hpp"
#include "game/ui/markers/indicator.hpp"

namespace game {

LW_REGISTER_COMPONENT(RawFood);
LW_REGISTER_COMPONENT(GrillPos);
LW_REGISTER_COMPONENT(CampFire);

namespace {
void NotifyRawFood(RawFoodType type, bool isCatch) {
  if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::CatchRawFood, CatchRawFoodData{type, isCatch});
}
}  // namespace

// ---- Raw food ----

void RawFood::Catch() {
  InteractableObject::Catch();
  NotifyRawFood(type, true);
}

void RawFood::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  // The base drop runs first, so listeners hear of it once that has been carried out.
  InteractableObject::Drop(direction, forcePlace, shouldDropChecking);
  NotifyRawFood(type, false);
}

// ---- A grill slot ----

void GrillPos::Describe(engine::Fields<GrillPos>& f) {
  f("grillCanvas", &GrillPos::grillCanvas)("grillProcess", &GrillPos::grillProcess)("grillText", &GrillPos::grillText)(
      "cookedFood", &GrillPos::cookedFood)("grillTime", &GrillPos::grillTime);
  f.Required("grillCanvas", &GrillPos::grillCanvas)
      .Required("grillProcess", &GrillPos::grillProcess)
      .Required("grillText", &GrillPos::grillText)
      .Required("cookedFood", &GrillPos::cookedFood)
      .Required("placePos", &GrillPos::placePos);
}

void GrillPos::Start() {
  PlaceObjectPosOnly::Start();
  // Keeps the first accepted name, because IEGrill empties the list and Use refills it from this
  // copy. Further names in the list are not kept.
  if (!interactWithObjectName.empty()) interactObjectName = interactWithObjectName.front();
}

void GrillPos::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action despawnAfter,
                            Action releaseAndDespawn) {
  auto* piece = dynamic_cast<RawFood*>(interactableObject);
  // Returns before the callbacks are used, so an object that is not raw food is not released from
  // the hands here.
  if (!piece) return;
  PlaceObjectPosOnly::InteractWith(interactableObject, std::move(releaseAfterDone), std::move(despawnAfter),
                                   std::move(releaseAndDespawn));
  // Kinematic and marked in use, the piece stays put on the slot while it grills.
  piece->SetKinematic(true);
  piece->InUse = true;
  StartRoutine(IEGrill());
  // Tells the camp fire that the piece left the hands, which clears the marker and the outline of
  // the free slots of its kind.
  NotifyRawFood(piece->type, false);
  engine::Log().info("grill {}: {} grilling for {} s", name(), piece->name(), grillTime);
}

void GrillPos::ShowCountdown(int left) {
  const float total = static_cast<float>(grillTime);
  // With 120 s in total and 30 left the fill is 90 / 120 = 0.75. A total of 0 shows a full image
  // instead of dividing by zero.
  if (engine::ui::Image* fill = grillProcess.Get())
    fill->fillAmount = total > 0.f ? (total - static_cast<float>(left)) / total : 1.f;
  if (engine::ui::Text* label = grillText.Get()) label->SetText(Utils::SecondToMinute(left));
}

engine::Routine GrillPos::IEGrill() {
  if (engine::GameObject* canvas = grillCanvas.Get()) canvas->SetActive(true);
  int left = grillTime;
  ShowCountdown(left);
  // Each second is counted from the start, so the countdown does not drift by a frame a second.
  const engine::Time& clock = gameObject().world().time();
  double wake = clock.time + 1.0;
  // Captures wake by reference, so one condition serves all the waits as wake moves on. The small
  // tolerance absorbs rounding in the clock's floating-point sum.
  auto due = [&clock, &wake] { return clock.time >= wake - 1e-9; };
  co_await engine::Until(due);
  // One second passes before the loop and one after each step, so 120 gives 121 s: the display
  // reaches 0 and holds it for a second before the food appears.
  do {
    --left;
    ShowCountdown(left);
    // Advances from the planned moment, not from the current time. If a wait due at 11.0 ends on a
    // frame at 11.02, the next is still due at 12.0.
    wake += 1.0;
    co_await engine::Until(due);
  } while (left > 0);
  if (engine::GameObject* canvas = grillCanvas.Get()) canvas->SetActive(false);
  engine::Transform* at = placePos.Get();
  if (Food* model = cookedFood.Get(); model && at) {
    engine::GameObject* made = gameObject().world().Instantiate(model->gameObject(), at->position(), at->rotation());
    // The copy is switched on explicitly, so the template itself can stay inactive in the scene.
    made->SetActive(true);
    // From here food keeps IsFree false, even though interactingObject is cleared below.
    food = engine::Ref<Food>(made->GetComponent<Food>());
  }
  if (InteractableObject* piece = interactingObject.Get()) {
    piece->Despawn();
    piece->InUse = false;
  }
  interactingObject = {};
  InUse = false;
  // The accepted names stay empty while cooked food waits on the slot.
  interactWithObjectName.clear();
  engine::Log().info("grill {}: cooked", name());
}

void GrillPos::Use() {
  InteractableObject::Use();
  Food* cooked = food.Get();
  Player* player = ScenePlayer();
  PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
  if (cooked && hands) {
    // The hands are emptied first, so that the cooked food does not join an item already carried.
    if (hands->IsCarrying) hands->DropItem(false);
    cooked->InUse = true;
    hands->PlayCarryAnim(cooked);
  }
  // Clearing the reference makes IsFree true again, and the saved name goes back on the accepted
  // list.
  food = {};
  if (!interactObjectName.empty()) interactWithObjectName = {interactObjectName};
}

// ---- The camp fire ----

void CampFire::Describe(engine::Fields<CampFire>& f) {
  f("meatPos", &CampFire::meatPos)("sausagePos", &CampFire::sausagePos);
}

void CampFire::Start() {
  if (Observer* bus = Observer::Instance()) {
    bus->AddObserver(ObserverKey::CatchRawFood, this, &CampFire::OnCatchRawFood);
    listening_ = true;
  }
}

void CampFire::OnDestroy() {
  // Removes the listener only if Start added it; the bus may already be gone at this point.
  if (listening_)
    if (Observer* bus = Observer::InstanceIfAlive())
      bus->RemoveObserver(ObserverKey::CatchRawFood, this, &CampFire::OnCatchRawFood);
}

void CampFire::OnCatchRawFood(const CatchRawFoodData& data) {
  // A type other than Sausage is treated as meat.
  if (data.type == RawFoodType::Sausage)
    SetActiveSausagePos(data.isCatch);
  else
    SetActiveMeatPos(data.isCatch);
}

void CampFire::SetActiveMeatPos(bool active) { SetActiveSlots(meatPos, active); }
void CampFire::SetActiveSausagePos(bool active) { SetActiveSlots(sausagePos, active); }

void CampFire::SetActiveSlots(std::vector<engine::Ref<GrillPos>>& slots, bool active) {
  GameManager* manager = GameManager::InstanceIfAlive();
  Indicator* marker = manager ? manager->PrankIndicator.Get() : nullptr;
  // Done before the loop, so the marker is cleared even when no slot of this kind is free.
  if (!active && marker) marker->SetTarget(nullptr);
  bool pointed = false;
  for (const auto& ref : slots) {
    GrillPos* slot = ref.Get();
    if (!slot || !slot->IsFree()) continue;
    slot->HighlightInside(active);
    // The marker takes the first free slot in list order. With slot 0 busy and slots 1 and 2 free,
    // both free ones are outlined and the marker points at slot 1. Without a marker the outlines
    // still work.
    if (active && !pointed && marker) {
      marker->SetTarget(&slot->transform());
      pointed = true;
    }
  }
}

}  // namespace game
