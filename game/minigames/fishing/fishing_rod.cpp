/*
 * Casts the float, draws the line and lets the player take the rod by sitting down with it. A cast
 * sets a flag that makes Update redraw the line every frame; a hooked fish then drags the float
 * along until StopHookFish clears both the fish and the flag. The seat item only starts and ends
 * the session: taking it seats the player, and standing up tells the fishing popup to stop, which
 * reels the rod in, before the item is dropped from the hands.
 */
#include "game/minigames/fishing/fishing_rod.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/minigames/fishing/fish_pool.hpp"
#include "game/minigames/fishing/popup_fishing.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_interaction.hpp"
#include "game/player/player_movement.hpp"
#include "game/ui/markers/indicator.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(FishingRod);
LW_REGISTER_COMPONENT(FishingRodItem);

void FishingRod::Describe(engine::Fields<FishingRod>& f) {
  f("targetPos1", &FishingRod::targetPos1);
  f("rodTip", &FishingRod::rodTip)("dropPoint", &FishingRod::dropPoint)("startPoint", &FishingRod::startPoint)(
      "floatObject", &FishingRod::floatObject)("line", &FishingRod::line)("splashEffect", &FishingRod::splashEffect)(
      "playerAudio", &FishingRod::playerAudio)("dropRadius", &FishingRod::dropRadius)("isNPCHold",
                                                                                      &FishingRod::isNPCHold);
}

void FishingRod::PlayOnVoice(const char* sound) {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(sound);
}

// Without a drop point the cast centres on the float, and without a float on the rod itself. The
// spread is horizontal: a draw of (0.6, -0.4) with a radius of 1.5 moves the landing by 0.9 in x
// and -0.6 in z and keeps the height.
glm::vec3 FishingRod::LandingPoint() {
  engine::GameObject* bobber = floatObject.Get();
  const glm::vec3 centre = dropPoint.Get() ? dropPoint.Get()->position()
                                           : (bobber ? bobber->transform().position() : transform().position());
  const glm::vec2 spread = gameObject().world().random().InsideUnitCircle() * dropRadius;
  return centre + glm::vec3(spread.x, 0.f, spread.y);
}

void FishingRod::DropDayCau() {
  PlayOnVoice(StringConst::SOUND_FISHING_ROD_WOOSH);
  Fishing(true);
  engine::GameObject* bobber = floatObject.Get();
  if (!bobber) return;
  bobber->SetActive(true);
  const glm::vec3 from = rodTip.Get() ? rodTip->position() : bobber->transform().position();
  // Taken before the float jumps to the rod tip, because LandingPoint may fall back to the float's
  // own position.
  const glm::vec3 land = LandingPoint();
  bobber->transform().SetPosition(from);
  // From (0, 3, 0) to (4, 0, 0) the curve passes through (2, 3.5, 0): the middle of the two,
  // raised by 2.
  const glm::vec3 path[] = {(from + land) * 0.5f + glm::vec3(0.f, 2.f, 0.f), land};
  engine::Ref<FishingRod> self(this);
  // Ends a flight still running from an earlier cast, which would otherwise pull the float along
  // its own path.
  engine::tween::Kill(bobber->transform());
  engine::tween::Path(bobber->transform(), path, 1.f, engine::tween::PathType::CatmullRom).OnComplete([self] {
    if (FishingRod* rod = self.Get()) rod->PlaySplashWater();
  });
}

bool FishingRod::IsHooking() const { return targetFish_.Get() != nullptr; }
Fish* FishingRod::targetFish() const { return targetFish_.Get(); }

// Switches the drawing in Update together with the line's object; with one and not the other the
// line would be hidden, or shown with stale points.
void FishingRod::Fishing(bool fishing) {
  cast_ = fishing;
  if (engine::render::LineRenderer* l = line.Get()) l->gameObject().SetActive(fishing);
}

// Takes over the fish's set-off callback, replacing one set before. The callback holds a ref to
// the rod, so it does nothing once the rod is gone.
void FishingRod::CatchFish(Fish& fish) {
  targetFish_ = &fish;
  engine::Ref<FishingRod> self(this);
  *fish.OnRandomMoveAction = [self] {
    FishingRod* rod = self.Get();
    if (!rod) return;
    const int i = rod->gameObject().world().random().Range(0, static_cast<int>(StringConst::SOUND_FISHING_REEL.size()));
    rod->PlayOnVoice(StringConst::SOUND_FISHING_REEL[static_cast<size_t>(i)]);
  };
}

// The float is put on the water at once, with no flight, so the splash plays here and not from a
// tween's end. It is set to the float's full position, height included.
void FishingRod::ForceDropDayCau() {
  PlayOnVoice(StringConst::SOUND_FISHING_ROD_WOOSH);
  engine::GameObject* bobber = floatObject.Get();
  if (bobber) {
    const glm::vec3 centre = dropPoint.Get() ? dropPoint.Get()->position() : bobber->transform().position();
    const glm::vec2 spread = gameObject().world().random().InsideUnitCircle() * dropRadius;
    bobber->SetActive(true);
    bobber->transform().SetPosition(centre + glm::vec3(spread.x, 0.f, spread.y));
    if (engine::render::ParticleSystem* splash = splashEffect.Get()) {
      splash->transform().SetPosition(bobber->transform().position());
      splash->Play();
    }
  }
  if (engine::render::LineRenderer* l = line.Get()) l->gameObject().SetActive(true);
  cast_ = true;
}

void FishingRod::PlaySplashWater() {
  PlayOnVoice(StringConst::SOUND_FISH_REELING);
  engine::render::ParticleSystem* splash = splashEffect.Get();
  engine::GameObject* bobber = floatObject.Get();
  if (!splash || !bobber) return;
  glm::vec3 at = bobber->transform().position();
  // The splash keeps its own height and takes just x and z from the float, so it stays at water
  // level wherever the float hangs.
  at.y = splash->transform().position().y;
  splash->transform().SetPosition(at);
  splash->Play();
}

void FishingRod::StopHookFish() {
  // The fish may go on swimming in the pond; with the callback left in place it would keep
  // sounding this rod's reel. This has to come before the target is cleared, since the fish is
  // reached through it.
  if (Fish* fish = targetFish_.Get()) *fish->OnRandomMoveAction = nullptr;
  targetFish_ = {};
  if (engine::GameObject* bobber = floatObject.Get()) {
    if (engine::Transform* home = startPoint.Get()) bobber->transform().SetPosition(home->position());
    bobber->SetActive(false);
  }
  if (engine::render::LineRenderer* l = line.Get()) l->gameObject().SetActive(false);
  cast_ = false;
  // The pose below belongs to the player, so a rod held by a character must not end it.
  if (isNPCHold) return;
  if (Player* player = ScenePlayer())
    if (PlayerMovement* movement = player->playerMovement.Get())
      if (PlayerAnimation* anim = movement->playerAnimation()) anim->Release();
}

void FishingRod::Update() {
  if (!cast_) return;
  engine::render::LineRenderer* l = line.Get();
  engine::GameObject* bobber = floatObject.Get();
  engine::Transform* tip = rodTip.Get();
  if (!l || !bobber || !tip) return;
  // The points below are world positions; in local space the line would be shifted by its own
  // transform.
  l->useWorldSpace = true;
  if (Fish* fish = targetFish_.Get()) {
    const glm::vec3 at = fish->transform().position();
    // The float follows the fish in x and z but keeps its height, so it stays on the surface while
    // the line runs on to the fish itself.
    bobber->transform().SetPosition({at.x, bobber->transform().position().y, at.z});
    if (engine::Transform* via = targetPos1.Get())
      l->SetPositions({tip->position(), via->position(), at});
    else
      l->SetPositions({tip->position(), at});
    return;
  }
  l->SetPositions({tip->position(), bobber->transform().position()});
}

void FishingRodItem::Describe(engine::Fields<FishingRodItem>& f) {
  f("waterSurface", &FishingRodItem::waterSurface)("bubbleMindObject", &FishingRodItem::bubbleMindObject);
}

// The refusals come before any change, so a refused rod keeps its bubble and the water its layer.
// sitPos1 and sitPos2 are dereferenced unchecked and must be set in the scene.
void FishingRodItem::Catch() {
  if (GameManager* manager = GameManager::InstanceIfAlive(); manager && manager->IsInPrank) return;
  Player* player = ScenePlayer();
  if (!player || player->isGorilla() || player->IsSitting) return;
  if (engine::GameObject* bubble = bubbleMindObject.Get()) bubble->SetActive(false);
  if (engine::GameObject* water = waterSurface.Get()) water->SetLayer(Layer::Interactable.index());
  InteractableObject::Catch();
  if (GameManager* manager = GameManager::InstanceIfAlive())
    if (Indicator* marker = manager->PrankIndicator.Get()) marker->SetTarget(nullptr);
  engine::Ref<FishingRodItem> self(this);
  training_.Seat(
      *sitPos1, *sitPos2,
      [self] {
        if (FishingRodItem* rod = self.Get()) rod->OnSit();
      },
      [self] {
        if (FishingRodItem* rod = self.Get()) rod->OnStandUp();
      },
      false, true);
  StartRoutine(IECacth());
}

// Waits for the end of the frame so that the button is hidden after the work of taking the rod,
// which could show it again.
engine::Routine FishingRodItem::IECacth() {
  co_await engine::EndOfFrame{};
  if (Player* player = ScenePlayer())
    if (PlayerInteraction* hands = player->playerInteraction()) hands->SetActiveThrowDropButton(false);
}

// The crosshair hidden here comes back in PopupFishing::StopFishing.
void FishingRodItem::OnSit() {
  if (GameManager* manager = GameManager::InstanceIfAlive())
    if (engine::GameObject* crosshair = manager->centerObject.Get()) crosshair->SetActive(false);
}

// The popup stops first, while the rod is still in the player's hands, and the item is dropped
// after that. A missing popup is logged and does not keep the rod from being dropped.
void FishingRodItem::OnStandUp() {
  UIManager* ui = UIManager::Instance();
  if (PopupFishing* popup = ui ? ui->popupFishing.Get() : nullptr)
    popup->StopFishing();
  else
    engine::Log().error("fishing rod {}: no fishing popup to stop", name());
  if (Player* player = ScenePlayer())
    if (PlayerInteraction* hands = player->playerInteraction()) hands->DropItem(false);
}

// Undoes the two scene changes of Catch, the water's layer and the hint bubble, whatever the
// arguments are.
void FishingRodItem::Drop(glm::vec3 direction, bool forcePlace, bool shouldDropChecking) {
  SitPos::Drop(direction, forcePlace, shouldDropChecking);
  if (engine::GameObject* water = waterSurface.Get()) water->SetLayer(0);
  if (engine::GameObject* bubble = bubbleMindObject.Get()) bubble->SetActive(true);
}

}  // namespace game
