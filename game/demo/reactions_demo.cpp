/*
 * Runs a table of reactions on one NPC. Start remembers where the member stands and fills in the
 * object references that come from its model; IEPlayAll then takes the table in order, awaiting
 * each entry's routine, calling Clean and pausing before the next. Each entry is a free function
 * that triggers its reaction and waits a fixed time, so that wait sets how long the reaction is
 * seen.
 */
#include "game/demo/reactions_demo.hpp"

#include "engine/animation/model.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/tween/tween.hpp"
#include "game/characters/animation/npc_animation.hpp"
#include "game/characters/npc.hpp"

namespace game {

LW_REGISTER_COMPONENT(ReactionsDemo);

void ReactionsDemo::Describe(engine::Fields<ReactionsDemo>& f) {
  f("target", &ReactionsDemo::target)("label", &ReactionsDemo::label)("hand", &ReactionsDemo::hand)(
      "pauseSeconds", &ReactionsDemo::pauseSeconds);
}

namespace {

using engine::Seconds;
using Rigidbody = engine::physics::Rigidbody;

// One entry of the tour: its name on screen and what is done to the member. Each ends while the
// member shows its anger, before the chase it would start.
struct Step {
  const char* name;
  // A plain function pointer, so an entry keeps no state between runs. The hand is null when the
  // scene sets none, and only PlayGrab uses it.
  engine::Routine (*play)(NPC& npc, Rigidbody* hand);
};

engine::Routine PlayHit(NPC& npc, Rigidbody*) {
  bool taken = false;
  npc.Hit(10, taken, false);
  co_await Seconds{1.4};
}
engine::Routine PlayVolley(NPC& npc, Rigidbody*) {
  for (int i = 0; i < 4; ++i) {
    npc.HitWithMultiple(5);
    co_await engine::NextFrame{};
  }
  co_await Seconds{1.5};
}
engine::Routine PlayExplosion(NPC& npc, Rigidbody*) {
  // The point is 2 m along world +Z, not along the member's own facing, so which side it lies on
  // depends on how the member is turned.
  npc.HitByExplosion(npc.transform().position() + glm::vec3(0.f, 0.f, 2.f), 10);
  co_await Seconds{3.0};
}
engine::Routine PlaySnowball(NPC& npc, Rigidbody*) {
  npc.HitBySnowball(5);
  co_await Seconds{8.4};
}
// The hit comes one second after the snowball, so it lands on a member still in the snowball's
// state. The waits add up to 8.5 s, close to the 8.4 s of the snowball alone.
engine::Routine PlayShatter(NPC& npc, Rigidbody*) {
  npc.HitBySnowball(5);
  co_await Seconds{1.0};
  bool taken = false;
  npc.Hit(10, taken, false);
  co_await Seconds{7.5};
}
// The start and stop calls are a pair, and the wait between them is how long the effect is held;
// the laser, slowing and scaling entries work the same way.
engine::Routine PlayWater(NPC& npc, Rigidbody*) {
  npc.StartHitByWater();
  co_await Seconds{1.5};
  npc.StopHitByWater();
}
engine::Routine PlayLaser(NPC& npc, Rigidbody*) {
  npc.StartLaserHit();
  co_await Seconds{1.5};
  npc.StopLaserHit();
  co_await Seconds{3.3};
}
engine::Routine PlayFire(NPC& npc, Rigidbody*) {
  npc.BeFired();
  co_await Seconds{4.8};
}
engine::Routine PlayBees(NPC& npc, Rigidbody*) {
  npc.BeeHitted();
  co_await Seconds{4.8};
}
engine::Routine PlayDisco(NPC& npc, Rigidbody*) {
  npc.HitByDiscoBall(5);
  co_await Seconds{5.3};
}
engine::Routine PlayBubble(NPC& npc, Rigidbody*) {
  npc.HitByBubble(5);
  co_await Seconds{8.7};
}
engine::Routine PlayBalloon(NPC& npc, Rigidbody*) {
  npc.AddBalloon();
  co_await Seconds{9.0};
}
engine::Routine PlayGrab(NPC& npc, Rigidbody* hand) {
  bool grabbed = false;
  npc.BeGrab(grabbed, hand);
  // The hand rises 1 m over 1.5 s, so it has been still for half a second when the release comes
  // at 2 s.
  if (hand) engine::tween::Move(hand->transform(), hand->transform().position() + glm::vec3(0.f, 1.f, 0.f), 1.5f);
  co_await Seconds{2.0};
  npc.ReleaseFromGrab(true);
  co_await Seconds{1.2};
}
engine::Routine PlayStartle(NPC& npc, Rigidbody*) {
  npc.Startle();
  co_await Seconds{2.2};
}
engine::Routine PlaySlow(NPC& npc, Rigidbody*) {
  npc.SlowDown();
  co_await Seconds{1.5};
  npc.StopSlowDown();
  co_await Seconds{6.2};
}
engine::Routine PlayScale(NPC& npc, Rigidbody*) {
  npc.BeScale(true);
  co_await Seconds{2.0};
  npc.BeScale(false);
  co_await Seconds{2.0};
}
engine::Routine PlayPush(NPC& npc, Rigidbody*) {
  // Ten calls 0.1 s apart make one second of repeated pushing, followed by half a second to
  // settle.
  for (int i = 0; i < 10; ++i) {
    npc.BePushBack();
    co_await Seconds{0.1};
  }
  co_await Seconds{0.5};
}
engine::Routine PlayVomit(NPC& npc, Rigidbody*) {
  npc.BeVomit();
  co_await Seconds{3.4};
}
engine::Routine PlayDropping(NPC& npc, Rigidbody*) {
  npc.HitByShit(5, 1);
  co_await Seconds{4.4};
}
engine::Routine PlayPlier(NPC& npc, Rigidbody*) {
  npc.Campuchia(nullptr);
  co_await Seconds{5.6};
}

// This order is the playing order, and `current` is an index into it, so moving a row changes what
// a given `current` means.
const Step kSteps[] = {
    {"Hit", PlayHit},
    {"HitWithMultiple", PlayVolley},
    {"HitBySnowball", PlaySnowball},
    {"HitBySnowball + Hit: the ice shatters", PlayShatter},
    {"StartHitByWater / StopHitByWater", PlayWater},
    {"StartLaserHit / StopLaserHit", PlayLaser},
    {"BeFired", PlayFire},
    {"BeeHitted", PlayBees},
    {"HitByDiscoBall", PlayDisco},
    {"HitByBubble", PlayBubble},
    {"AddBalloon", PlayBalloon},
    {"BeGrab / ReleaseFromGrab", PlayGrab},
    {"Startle", PlayStartle},
    {"SlowDown / StopSlowDown", PlaySlow},
    {"BeScale", PlayScale},
    {"BePushBack", PlayPush},
    {"BeVomit", PlayVomit},
    {"HitByShit", PlayDropping},
    {"Campuchia", PlayPlier},
    {"HitByExplosion", PlayExplosion},
};

}  // namespace

void ReactionsDemo::Start() {
  // The home pose is taken before the tour begins, since Clean returns the member to it after each
  // entry. With no target nothing is stored, and IEPlayAll ends after its first pause.
  if (NPC* npc = target.Get()) {
    home_ = npc->transform().position();
    homeRotation_ = npc->transform().rotation();
    // The rig and the body are built from the model file, so the scene cannot name them.
    if (auto* model = npc->GetComponent<engine::animation::Model>()) {
      if (engine::Transform* rig = model->FindNode("Armature")) npc->rigObject = &rig->gameObject();
      for (const char* part : {"Body", "Body_LOD1"})
        if (engine::Transform* body = model->FindNode(part)) npc->rendererObject.emplace_back(&body->gameObject());
    }
  }
  StartRoutine(IEPlayAll());
}

engine::Routine ReactionsDemo::IEPlayAll() {
  co_await Seconds{pauseSeconds};
  for (size_t i = 0; i < std::size(kSteps); ++i) {
    // Asked for again on each turn, because seconds have passed and the member may be gone.
    NPC* npc = target.Get();
    if (!npc) co_return;
    current = static_cast<int>(i);
    if (engine::ui::Text* text = label.Get()) text->SetText(kSteps[i].name);
    engine::Log().info("reactions demo: {}", kSteps[i].name);
    // Awaiting the entry keeps reactions from overlapping: Clean runs only once it has returned.
    co_await kSteps[i].play(*npc, hand.Get());
    Clean();
    co_await Seconds{pauseSeconds};
  }
  current = -1;
  if (engine::ui::Text* text = label.Get()) text->SetText("");
  engine::Log().info("reactions demo: done");
}

// The member out of the last entry's state, as a prank start takes it out, then home and idle.
void ReactionsDemo::Clean() {
  NPC* npc = target.Get();
  if (!npc) return;
  // Set and cleared at once, so the member passes through the prank state without staying in it
  // for the next entry.
  npc->SetIsInPrankAction(true);
  npc->SetIsInPrankAction(false);
  npc->BeforePrank();
  // Killed before the default scale is put back below; a live tween would go on writing its own
  // scale over it.
  npc->scaleTween.Kill();
  npc->isScalingUp = false;
  npc->scalingTime = 0.f;
  npc->isBeingPushedBack = false;
  if (npc->isSlowingDown) npc->SlowDown(false);
  // Completed rather than killed, so it jumps to its end instead of stopping halfway.
  npc->slowTween.Complete();
  npc->transform().SetLocalScale(npc->defaultScale);
  if (Rigidbody* body = npc->RigidBodyComponent()) {
    body->useGravity = npc->defaultUseGravity;
    body->isKinematic = npc->defaultIsKinematic;
    body->constraints = npc->defaultRigidbodyConstraint;
  }
  npc->transform().SetPosition(home_);
  npc->transform().SetRotation(homeRotation_);
  if (engine::nav::NavMeshAgent* agent = npc->agent()) {
    // Enabled before the warp, and warped to the same spot as the transform, so that the agent
    // does not hold on to the place where the last reaction left the member.
    agent->SetEnabled(true);
    agent->Warp(home_);
  }
  npc->SetHpPercent(npc->maxHP);
  npc->SetActivity(NPCActivity::Idle);
}

}  // namespace game
