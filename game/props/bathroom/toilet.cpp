/*
 * Seats the player for a timed stay and keeps track of what lies in the bowl. Use passes DoProcess
 * to SitDown as a callback; DoProcess blocks input and starts IEProcess, which counts the time,
 * shows the buttons again and triggers the stand-up. Separately, OnTriggerEnter lists items and
 * hooks their pick-up callback, so a carried item takes itself off the list through Forget. The
 * flush button empties the lists through ClearShitAndPiss.
 */
#include "game/props/bathroom/toilet.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"
#include "game/props/bathroom/piss.hpp"
#include "game/props/bathroom/shit.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(Toilet);
LW_REGISTER_COMPONENT(ToiletFlushButton);

namespace {

void ToggleGameButtons(bool active) {
  if (UIManager* ui = UIManager::Instance()) ui->ToggleGamePlayUI(active);
}

template <class T>
void EraseFromBowl(std::vector<engine::Ref<T>>& list, const InteractableObject& item) {
  // Entries whose object no longer exists are dropped along with the item, so the list's size
  // counts live items afterwards.
  std::erase_if(list, [&](const engine::Ref<T>& r) { return r.Get() == &item || !r.Get(); });
}

template <class T>
bool BowlLists(const std::vector<engine::Ref<T>>& list, const T& item) {
  return std::any_of(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.Get() == &item; });
}

// The item off its spot and back to its pool.
void SendBackToPool(InteractableObject& item) {
  // The callback still points at this toilet; left in place, it would follow the item into its
  // next use from the pool.
  item.OnCarryAction = nullptr;
  item.ReturnToPool();
}

}  // namespace

void Toilet::Use() {
  if (GameManager* manager = GameManager::InstanceIfAlive(); manager && manager->IsInPrank) return;
  Player* player = ScenePlayer();
  if (!player || player->isGorilla() || player->IsSitting) return;
  engine::Ref<Toilet> self(this);
  player->SitDown(
      sitPos1.Get(), sitPos2.Get(),
      [self] {
        if (Toilet* t = self.Get()) t->DoProcess();
      },
      nullptr, true, false);
  ToggleGameButtons(false);
  engine::Log().info("toilet {}: the player sits down", name());
}

void Toilet::DoProcess() {
  Player* player = ScenePlayer();
  if (!player) return;
  if (PlayerInteraction* hands = player->playerInteraction()) hands->SetActiveCloseButton(false);
  player->SetEnableInput(false);
  StartRoutine(IEProcess());
}

engine::Routine Toilet::IEProcess() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_FATHER_POOP);
  double counted = 0.0;
  // The count follows fixed steps, not frames, and ends on the first step that reaches 4 s: about
  // 80 passes with a step of 0.05 s.
  while (counted < kSitSeconds) {
    co_await engine::NextFixedStep{};
    counted += gameObject().world().time().fixedDeltaTime;
  }
  ToggleGameButtons(true);
  Player* player = ScenePlayer();
  PlayerInteraction* hands = player ? player->playerInteraction() : nullptr;
  if (hands && hands->OnHandManualAction.get()) {
    // Called through a copy, so the function stays alive even if standing up clears or replaces
    // the member.
    auto standUp = hands->OnHandManualAction.get();
    standUp();
  }
  engine::Log().info("toilet {}: the player stands up after {} s", name(), kSitSeconds);
}

void Toilet::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  // The parent lookup lets a collider on a child object count for its item. An item with several
  // colliders enters more than once; the list check keeps it from being listed and hooked again.
  if (Shit* shit = go.GetComponentInParent<Shit>(); shit && !BowlLists(listShit, *shit)) {
    AddShit(*shit);
    return;
  }
  if (Piss* piss = go.GetComponentInParent<Piss>(); piss && !BowlLists(listPiss, *piss)) AddPiss(*piss);
}

void Toilet::ListenForPickUp(InteractableObject& item) {
  engine::Ref<Toilet> self(this);
  engine::Ref<InteractableObject> ref(&item);
  // An earlier callback is kept and run first, so hooking the item does not cut off whoever was
  // listening before.
  Action before = item.OnCarryAction.get();
  item.OnCarryAction = [self, ref, before] {
    if (before) before();
    Toilet* t = self.Get();
    InteractableObject* it = ref.Get();
    if (t && it) t->Forget(*it);
  };
}

void Toilet::Forget(const InteractableObject& item) {
  EraseFromBowl(listShit, item);
  EraseFromBowl(listPiss, item);
}

void Toilet::AddShit(Shit& shit) {
  EraseFromBowl(listShit, shit);
  // With A, B and C listed, a new D takes A off the front and sends it to its pool, leaving B, C
  // and D. The front is the oldest because new entries go to the back.
  if (listShit.size() >= kMaxShit) {
    engine::Ref<Shit> oldest = listShit.front();
    listShit.erase(listShit.begin());
    if (Shit* o = oldest.Get()) SendBackToPool(*o);
  }
  listShit.emplace_back(&shit);
  ListenForPickUp(shit);
  engine::Log().info("toilet {}: {} in the bowl ({} droppings)", name(), shit.name(), listShit.size());
}

void Toilet::AddPiss(Piss& piss) {
  listPiss.emplace_back(&piss);
  ListenForPickUp(piss);
  engine::Log().info("toilet {}: {} in the bowl ({} puddles)", name(), piss.name(), listPiss.size());
}

void Toilet::ClearShitAndPiss() {
  const size_t droppings = listShit.size(), puddles = listPiss.size();
  // The lists are moved out first, so whatever pooling an item sets off cannot alter the vector
  // being walked. The counts for the log are taken before that, while the lists are still filled.
  auto shits = std::move(listShit);
  auto pisses = std::move(listPiss);
  listShit.clear();
  listPiss.clear();
  for (auto& r : shits)
    if (Shit* s = r.Get()) SendBackToPool(*s);
  for (auto& r : pisses)
    if (Piss* p = r.Get()) SendBackToPool(*p);
  engine::Log().info("toilet {}: flushed {} droppings and {} puddles", name(), droppings, puddles);
}

// ---- Flush button ----

void ToiletFlushButton::Describe(engine::Fields<ToiletFlushButton>& f) {
  f("waterLevel", &ToiletFlushButton::waterLevel)("playerAudio", &ToiletFlushButton::playerAudio)(
      "toilet", &ToiletFlushButton::toilet);
  f.Required("waterLevel", &ToiletFlushButton::waterLevel)
      .Required("playerAudio", &ToiletFlushButton::playerAudio)
      .Required("toilet", &ToiletFlushButton::toilet);
}

void ToiletFlushButton::Use() {
  InteractableObject::Use();
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_TOILET_FLUSH);
  if (engine::Transform* water = waterLevel.Get()) {
    // A press during a running flush drops the old move, and the water starts down again from its
    // current height instead of being pulled two ways.
    engine::tween::Kill(*water);
    engine::Ref<engine::Transform> ref(water);
    // The rise is chained to the end of the descent, so a full cycle takes 2 s; the water is
    // looked up again because it may be gone by then.
    engine::tween::LocalMoveY(*water, kLowY, kMoveSeconds).OnComplete([ref] {
      if (engine::Transform* w = ref.Get()) engine::tween::LocalMoveY(*w, kRestY, kMoveSeconds);
    });
  }
  if (Toilet* t = toilet.Get()) t->ClearShitAndPiss();
}

}  // namespace game
