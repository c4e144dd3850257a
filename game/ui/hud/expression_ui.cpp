/*
 * Plays a cheer, takes a word from the pool chosen by the value and places it at a random offset
 * around this element.
 */
#include "game/ui/hud/expression_ui.hpp"

#include "engine/core/world.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/ui/ui_position.hpp"

namespace game {

LW_REGISTER_COMPONENT(ExpressionUI);

void ExpressionUI::SpawnExpression(int val) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundFx(StringConst::SOUND_CHEER);
  ItemPoolManager* pool = nullptr;
  switch (val) {
    case 1: pool = nicePool.Get(); break;
    case 2: pool = coolPool.Get(); break;
    case 3: pool = goodPool.Get(); break;
    case 4: pool = perfectPool.Get(); break;
    default: return;
  }
  if (!pool) return;
  ItemPool* word = pool->GetInstance();
  // A pool that hands out nothing leaves just the cheer.
  if (!word) return;
  engine::Random& random = gameObject().world().random();
  const float r1 = random.Range(-1.f, 1.f);
  const float r2 = random.Range(-1.f, 1.f);
  // Each axis is drawn separately, so words fill a square: r1 = 0.5 shifts one by 138.75.
  SetDisplayPosition(word->transform(), DisplayPosition(transform()) + glm::vec3(r1 * kScatter, r2 * kScatter, 0.f));
}

}  // namespace game
