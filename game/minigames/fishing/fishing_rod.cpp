#include "game/minigames/fishing/fishing_rod.hpp"

#include "engine/core/world.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_audio.hpp"
#include "game/player/player_movement.hpp"

namespace game {

LW_REGISTER_COMPONENT(FishingRod);
LW_REGISTER_COMPONENT(FishingRodItem);

void FishingRod::Describe(engine::Fields<FishingRod>& f) {
  f("rodTip", &FishingRod::rodTip)("dropPoint", &FishingRod::dropPoint)("startPoint", &FishingRod::startPoint)(
      "floatObject", &FishingRod::floatObject)("line", &FishingRod::line)("splashEffect", &FishingRod::splashEffect)(
      "playerAudio", &FishingRod::playerAudio)("dropRadius", &FishingRod::dropRadius)("isNPCHold",
                                                                                      &FishingRod::isNPCHold);
}

void FishingRod::PlayOnVoice(const char* sound) {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(sound);
}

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
  at.y = splash->transform().position().y;
  splash->transform().SetPosition(at);
  splash->Play();
}

void FishingRod::StopHookFish() {
  if (engine::GameObject* bobber = floatObject.Get()) {
    if (engine::Transform* home = startPoint.Get()) bobber->transform().SetPosition(home->position());
    bobber->SetActive(false);
  }
  if (engine::render::LineRenderer* l = line.Get()) l->gameObject().SetActive(false);
  cast_ = false;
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
  l->useWorldSpace = true;
  l->SetPositions({tip->position(), bobber->transform().position()});
}

}  // namespace game
