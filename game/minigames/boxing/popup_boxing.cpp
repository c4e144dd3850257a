/*
 * Plays a timing game of three punches, where the marker's position at the press sets both force
 * and points. OnEnable resets the series and starts the marker, whose two legs start each other
 * until OnShootButtonClick kills them. The press then starts two independent routines: IERaycast
 * lands the blow in the world, and IEBoxing opens the next turn or pays out the series. The inTurn
 * flag closes the button between a press and the next turn.
 */
#include "game/minigames/boxing/popup_boxing.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "game/characters/animation/player_animation.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"

namespace game {

LW_REGISTER_COMPONENT(PopupBoxing);

namespace {
struct BoxingBandRow {
  float from, to;
  PopupBoxing::Band band;
};
// The ranges are nested, so the narrowest must come first. A marker at 300 misses 358-414 and
// lands in 287-485: force 3 and 0.6 points. Both ends are inclusive, and outside 166-605 a punch
// has no force and no points.
const BoxingBandRow kBoxingBands[] = {
    {358.f, 414.f, {5.f, 1.0f}},
    {287.f, 485.f, {3.f, 0.6f}},
    {166.f, 605.f, {1.f, 0.3f}},
};

void PlayBoxingSound(std::string_view sound) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(sound, false);
}
}  // namespace

void PopupBoxing::Describe(engine::Fields<PopupBoxing>& f) {
  f.Required("shootButton", &PopupBoxing::shootButton)
      .Required("runObject", &PopupBoxing::runObject)
      .Required("dashCountText", &PopupBoxing::dashCountText);
  f("runMinX", &PopupBoxing::runMinX)("runMaxX", &PopupBoxing::runMaxX)("runTime", &PopupBoxing::runTime);
}

PopupBoxing::Band PopupBoxing::BandOf(float markerX) {
  for (const BoxingBandRow& row : kBoxingBands)
    if (markerX >= row.from && markerX <= row.to) return row.band;
  return {0.f, 0.f};
}

// Only three punches in the innermost band reach 3 and pay 2. Two of them and one from the middle
// band give 2.6 and pay 1; three misses pay nothing.
int PopupBoxing::PayOf(float points) {
  if (points >= 3.f) return 2;
  return points > 0.f ? 1 : 0;
}

float PopupBoxing::LegSeconds(int rank) const { return runTime / (static_cast<float>(rank) * 0.2f + 1.f); }

bool PopupBoxing::Wired() const {
  if (shootButton && runObject && dashCountText) return true;
  engine::Log().error("boxing popup {}: no punch button, marker or counter; it plays nothing", gameObject().name());
  return false;
}

void PopupBoxing::Start() {
  BasePanel::Start();
  if (!Wired()) return;
  // The listener holds a Ref, so a click after the panel is gone does nothing.
  engine::Ref<PopupBoxing> self(this);
  shootButton->onClick.AddListener(this, [self] {
    if (PopupBoxing* p = self.Get()) p->OnShootButtonClick();
  });
}

void PopupBoxing::OnEnable() {
  BasePanel::OnEnable();
  if (!Wired()) return;
  point = 0.f;
  currentBoxingCount = 0;
  SetDartCountText();
  MoveRunObject();
  inTurn = true;
  training_.Log(TrainingLog::Enter);
}

void PopupBoxing::Leg(float toX, bool outward) {
  engine::ui::RectTransform& marker = *runObject;
  engine::Ref<PopupBoxing> self(this);
  engine::tween::Tween leg = engine::tween::To(marker, &engine::ui::RectTransform::anchoredPosition,
                                               &engine::ui::RectTransform::SetAnchoredPosition, glm::vec2(toX, 0.f),
                                               LegSeconds(Prefs::SAVE_DAME()))
                                 .SetEase(engine::tween::Ease::InOutSine)
                                 .OnComplete([self, outward] {
                                   // The tween can finish after the popup is gone, hence the
                                   // check. Each leg empties its own handle before it starts the
                                   // opposite one, so only one leg runs at a time.
                                   PopupBoxing* p = self.Get();
                                   if (!p) return;
                                   if (outward) {
                                     *p->tweener1 = {};
                                     p->Leg(static_cast<float>(p->runMinX), false);
                                   } else {
                                     *p->tweener2 = {};
                                     p->MoveRunObject();
                                   }
                                 });
  (outward ? *tweener1 : *tweener2) = leg;
}

void PopupBoxing::MoveRunObject() {
  // After a punch the marker stands wherever it was stopped, so each new turn starts again from
  // the left end.
  runObject->SetAnchoredPosition({static_cast<float>(runMinX), 0.f});
  Leg(static_cast<float>(runMaxX), true);
}

void PopupBoxing::SetDartCountText() { dashCountText->SetText(std::to_string(currentBoxingCount) + "/3"); }

void PopupBoxing::OnShootButtonClick() {
  // Ignores presses while a punch is still playing out and after the third one.
  if (currentBoxingCount >= kPunches || !inTurn) return;
  if (SoundManager* s = SoundManager::Instance()) s->Click();
  // Either leg may be running, so both are killed; the marker then rests where it was hit until
  // the next turn.
  tweener1->Kill();
  tweener2->Kill();
  inTurn = false;
  ++currentBoxingCount;
  SetDartCountText();
  const float markerX = runObject->anchoredPosition().x;
  const Band band = BandOf(markerX);
  // Kept in a field because IERaycast reads it only after its delay.
  force = band.force;
  point += band.points;
  engine::Log().info("boxing: punch {} at {:.0f}, {} points in the series", currentBoxingCount, markerX, point);
  PlayBoxingSound(StringConst::SOUND_WOOSH);
  if (Player* player = ScenePlayer())
    if (PlayerInteraction* hands = player->playerInteraction())
      if (PlayerAnimation* anim = hands->playerAnimation()) anim->Action();
  StartRoutine(IERaycast());
  StartRoutine(IEBoxing());
}

// Affects only the object struck. The points were counted at the press, so a ray that meets
// nothing does not lower the score.
engine::Routine PopupBoxing::IERaycast() {
  co_await engine::Seconds{kHitDelay};
  engine::render::Camera* camera = engine::render::Camera::main();
  if (!camera) co_return;
  engine::physics::PhysicsWorld& physics = engine::physics::PhysicsWorld::Of(gameObject().world());
  const glm::vec3 from = camera->transform().position();
  const glm::vec3 forward = camera->transform().forward();
  const auto hit =
      physics.Raycast(from, forward, kReach, Layer::Interactable.mask(), engine::physics::TriggerRule::Collide);
  if (!hit || !hit->rigidbody) co_return;
  PlayBoxingSound(StringConst::SOUND_PUNCH[1]);
  // A punch outside the bands has force 0: the sound still plays, but nothing is pushed and no
  // effect appears.
  hit->rigidbody->AddForce(force * forward, engine::physics::ForceMode::Impulse);
  if (force != 0.f) Spawner::Take(&Spawner::punchHitEffectPool, hit->point);
}

engine::Routine PopupBoxing::IEBoxing() {
  co_await engine::Seconds{kNextPunchDelay};
  // After the third punch inTurn stays false, so the button remains dead until OnEnable starts a
  // new series.
  if (currentBoxingCount < kPunches) {
    MoveRunObject();
    inTurn = true;
    co_return;
  }
  // Copied before StandUp, so the pay and the log line do not depend on the field afterwards.
  const float series = point;
  training_.StandUp();
  const int pay = PayOf(series);
  if (pay > 0) {
    training_.AddExperience(pay);
    training_.Log(TrainingLog::Success);
  } else {
    training_.Log(TrainingLog::Fail);
  }
  engine::Log().info("boxing: a series of {} points pays {}", series, pay);
  training_.SendPlayMessage();
}

void PopupBoxing::StopGame(bool fromPlayer) {
  if (!Wired()) return;
  tweener1->Kill();
  tweener2->Kill();
  // Input is handed back here only when the stop did not come from the player.
  if (!fromPlayer)
    if (Player* player = ScenePlayer()) player->SetEnableInput(true);
}

}  // namespace game
