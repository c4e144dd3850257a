/*
 * Runs a vending machine in two parts: a close-up mode, and button rows that drop snacks. Use
 * hides the player and the normal UI, switches to the machine's camera and then opens the food
 * menu; UnUse undoes this. Each row keeps listFood in slot order with the front snack first. A
 * press moves the button in and out, then IEDropFood sends the front snack to the tray, moves the
 * rest up and refills the last slot.
 */
#include "game/props/kitchen/vending.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/kitchen/food.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(Vending);
LW_REGISTER_COMPONENT(VendingButton);

// ---- The machine ----

void Vending::Describe(engine::Fields<Vending>& f) {
  f("vendingCamera", &Vending::vendingCamera);
  f.Required("vendingCamera", &Vending::vendingCamera);
}

void Vending::RegisterMethods(engine::MethodBuilder<Vending>& m) { m.Method("UnUse", &Vending::UnUse); }

void Vending::Use() {
  InteractableObject::Use();
  StartRoutine(IEUse());
}

void Vending::UnUse() { StartRoutine(IEUnUse()); }

engine::Routine Vending::IEUse() {
  Player* player = ScenePlayer();
  if (player) {
    // Input goes off before the wait, so the player cannot act while the view is switching;
    // IEUnUse gives it back as its very last step.
    player->SetEnableInput(false);
    if (engine::GameObject* model = player->renderableObject.Get()) model->SetActive(false);
    if (PlayerInteraction* hands = player->playerInteraction()) hands->SetActiveHandModel(false);
  }
  if (engine::GameObject* cam = vendingCamera.Get()) cam->SetActive(true);
  if (UIManager* ui = UIManager::Instance()) ui->ToggleAllUI(false);
  engine::Log().info("vending {}: in use", name());
  co_await engine::Seconds{kSwitchSeconds};
  // The manager is looked up again instead of keeping the pointer across the wait.
  if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::FoodMachine, true);
}

engine::Routine Vending::IEUnUse() {
  if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::FoodMachine, false);
  if (engine::GameObject* cam = vendingCamera.Get()) cam->SetActive(false);
  engine::Log().info("vending {}: left", name());
  co_await engine::Seconds{kSwitchSeconds};
  // The normal UI and the player model return only after the wait, once the machine's camera has
  // been off for kSwitchSeconds.
  if (UIManager* ui = UIManager::Instance()) ui->ToggleAllUI(true);
  if (Player* player = ScenePlayer()) {
    if (engine::GameObject* model = player->renderableObject.Get()) model->SetActive(true);
    if (PlayerInteraction* hands = player->playerInteraction()) hands->SetActiveHandModel(true);
    player->SetEnableInput(true);
  }
}

// ---- A row ----

void VendingButton::Describe(engine::Fields<VendingButton>& f) {
  f("listPos", &VendingButton::listPos)("foodPool", &VendingButton::foodPool)("cost", &VendingButton::cost)(
      "trayX", &VendingButton::trayX);
  f.Required("foodPool", &VendingButton::foodPool);
}

// Takes a snack from the pool, detaches it from its parent and gives it the slot's world position
// and rotation. The pool must be set and must hand out Food, since the result is returned by
// reference.
Food& VendingButton::TakeSnackAt(const engine::Transform& slot) {
  ItemPoolManager* pool = foodPool.Get();
  LW_ASSERT(pool, "a vending row has its snack pool");
  auto* snack = dynamic_cast<Food*>(pool->GetInstance());
  LW_ASSERT(snack, "a vending row's pool hands out food");
  snack->transform().SetParent(nullptr, false);
  snack->transform().SetPosition(slot.position());
  snack->transform().SetRotation(slot.rotation());
  return *snack;
}

void VendingButton::Start() {
  InteractableObject::Start();
  LW_ASSERT(!listPos.empty(), "a vending row has at least one slot");
  // Emptied first, so running Start again does not add to old entries. Slots whose transform is
  // gone are skipped.
  listFood.clear();
  for (const auto& slot : listPos)
    if (const engine::Transform* at = slot.Get()) listFood.emplace_back(&TakeSnackAt(*at));
}

void VendingButton::Use() {
  // Stays set through the press, the release and the refill wait, until IEDropFood clears it.
  InUse = true;
  engine::Ref<VendingButton> self(this);
  engine::tween::LocalMoveZ(transform(), kPressedZ, kPressSeconds).OnComplete([self] {
    VendingButton* b = self.Get();
    if (!b) return;
    engine::tween::LocalMoveZ(b->transform(), kRestZ, kPressSeconds).OnComplete([self] {
      if (VendingButton* row = self.Get()) row->StartRoutine(row->IEDropFood());
    });
  });
  engine::Log().info("vending row {}: pressed", name());
}

engine::Routine VendingButton::IEDropFood() {
  const size_t n = listFood.size();
  if (n > 0) {
    if (Food* front = listFood.front().Get()) engine::tween::MoveX(front->transform(), trayX, kDropSeconds);
    // Each snack takes the X of the slot before it. With four snacks, 0 goes to the tray, 1, 2 and
    // 3 move to slots 0, 1 and 2, and the refill fills slot 3.
    for (size_t i = 1; i < n; ++i)
      if (Food* snack = listFood[i].Get())
        if (engine::Transform* slot = i - 1 < listPos.size() ? listPos[i - 1].Get() : nullptr)
          engine::tween::MoveX(snack->transform(), slot->position().x, kMoveUpSeconds);
    // Erased before the wait, so the row no longer tracks the dropped snack and the refill can
    // simply be appended at the back.
    listFood.erase(listFood.begin());
  }
  co_await engine::Seconds{kRefillSeconds};
  InUse = false;
  if (!listPos.empty())
    if (engine::Transform* last = listPos.back().Get()) listFood.emplace_back(&TakeSnackAt(*last));
}

}  // namespace game
