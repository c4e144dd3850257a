/*
 * Gives each projectile its own reaction and ending by overriding the steps that Bullet's flight
 * calls. React picks the character's response, and OnRaycastHit decides what becomes of the
 * projectile: the arrow stays where it struck, while the others go back to their pool, at once,
 * through Explode or after a 1 s wait. Parts hidden on impact are shown again in OnEnable or
 * OnReturnToPool, so a reused copy starts whole.
 */
#include "game/weapons/projectiles/projectiles.hpp"

#include "engine/core/world.hpp"
#include "game/characters/npc.hpp"
#include "game/core/interaction/interaction_rules.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/string_const.hpp"
#include "game/core/tags_and_layers.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(Arrow);
LW_REGISTER_COMPONENT(BalloonBullet);
LW_REGISTER_COMPONENT(BazookaBullet);
LW_REGISTER_COMPONENT(BubbleBullet);
LW_REGISTER_COMPONENT(DiscoBallBullet);
LW_REGISTER_COMPONENT(GlockBullet);
LW_REGISTER_COMPONENT(ShortGunBullet);
LW_REGISTER_COMPONENT(Snowball);

namespace {
// A decal lying exactly in the surface would flicker against it, as both have the same depth.
constexpr float kBulletHoleLift = 0.01f;  // m in front of the surface
constexpr float kSnowBurstLift = 0.05f;   // m in front of the surface

// Like the two helpers below, does nothing for an unset reference, so callers need no check of
// their own.
void ShowProjectilePart(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}
void PlayProjectileEffect(const engine::Ref<engine::render::ParticleSystem>& e) {
  if (engine::render::ParticleSystem* p = e.Get()) p->Play();
}
void StopProjectileEffect(const engine::Ref<engine::render::ParticleSystem>& e) {
  if (engine::render::ParticleSystem* p = e.Get()) p->Stop();
}
}  // namespace

void BalloonBullet::Describe(engine::Fields<BalloonBullet>& f) {
  f("thisEffect", &BalloonBullet::thisEffect)("meshRenderer", &BalloonBullet::meshRenderer);
}
void BubbleBullet::Describe(engine::Fields<BubbleBullet>& f) { f("thisEffect", &BubbleBullet::thisEffect); }
void DiscoBallBullet::Describe(engine::Fields<DiscoBallBullet>& f) {
  f("thisEffect", &DiscoBallBullet::thisEffect)("ball", &DiscoBallBullet::ball);
}
void GlockBullet::Describe(engine::Fields<GlockBullet>& f) { f("bulletEffect", &GlockBullet::bulletEffect); }
void Snowball::Describe(engine::Fields<Snowball>& f) {
  f("playerAudio", &Snowball::playerAudio)("modelObject", &Snowball::modelObject)("bulletEffect",
                                                                                  &Snowball::bulletEffect);
}

// ---- Arrow ----

void Arrow::Start() {
  Bullet::Start();
  if (raycastStartPos) dirDefaultLocalPos = raycastStartPos->localPosition();
}

// Places the arrow by swapping parent and child for a moment: the tip goes to the hit point, the
// arrow hangs from it at the negated tip offset, and then both get their old places in the
// hierarchy back. With an unturned tip at local (0, 0, 0.4), unit scale and a hit at z = 10 while
// flying along +z, the arrow's origin ends at z = 9.6.
void Arrow::OnRaycastHit() {
  engine::Transform* tip = raycastStartPos.Get();
  if (!tip || !hit) return;
  const glm::quat flown = transform().rotation();
  // Read after the reaction, so this is the shape that was hit when a character was reached, and
  // otherwise the parent the arrow already had.
  engine::Transform* parent = transform().parent();
  // The tip is put on the hit point and the arrow hung from it, so the tip, not the middle, ends
  // where the ray met the surface.
  tip->SetParent(parent, true);
  tip->SetPosition(hit->point);
  transform().SetParent(tip, true);
  transform().SetLocalPosition(-dirDefaultLocalPos);
  transform().SetParent(parent, true);
  // Turning the arrow back to its flight rotation cancels any change from the moves between
  // parents.
  transform().SetRotation(flown);
  // The tip has to be the arrow's child again, since the next flight casts its ray from it.
  tip->SetParent(&transform(), true);
}

// ---- BalloonBullet ----

void BalloonBullet::OnEnable() {
  Bullet::OnEnable();
  engine::render::MeshRenderer* balloon = meshRenderer.Get();
  if (!balloon) return;
  // The last impact hid the balloon's object, so a reused copy has to show it again.
  balloon->gameObject().SetActive(true);
  engine::Random& random = gameObject().world().random();
  // Its own material, so one balloon's colour is not every balloon's.
  if (engine::render::Material* own = balloon->material())
    own->SetColor(glm::vec4(random.Value(), random.Value(), random.Value(), 1.f));
}

void BalloonBullet::CheckBulletHit(engine::GameObject& target) {
  // A target with the NPC tag is handled only as a character, even if it also carries an
  // InteractableObject. An untagged target gets a balloon only if it has that component; anything
  // else is left alone. The projectile is not parented to a prop.
  if (target.CompareTag(Tag::NPC)) {
    ReachCharacter(target, true);
    return;
  }
  if (auto* prop = target.GetComponent<InteractableObject>()) {
    prop->AddBalloon();
    SendMissionMessage(QuestText::ProjectileHit(name(), prop->name()));
  }
}

void BalloonBullet::React(NPC& npc) { npc.AddBalloon(); }

void BalloonBullet::OnRaycastHit() {
  // Only the balloon's own object is hidden; the projectile has to stay active for the routine
  // that stops the effect and returns it 1 s later.
  if (engine::render::MeshRenderer* balloon = meshRenderer.Get()) balloon->gameObject().SetActive(false);
  StartRoutine(IEStopAndReturn(thisEffect));
}

// ---- BazookaBullet, BubbleBullet, DiscoBallBullet ----

void BazookaBullet::OnRaycastHit() { Explode(); }

void BubbleBullet::React(NPC& npc) { npc.HitByBubble(dame); }
// Ends in the same frame, with no wait for the effect to fade.
void BubbleBullet::OnRaycastHit() {
  StopProjectileEffect(thisEffect);
  ReturnToPool();
}

void DiscoBallBullet::OnEnable() {
  Bullet::OnEnable();
  ShowProjectilePart(ball, true);
}
void DiscoBallBullet::React(NPC& npc) { npc.HitByDiscoBall(dame); }
void DiscoBallBullet::OnRaycastHit() {
  // The ball vanishes at once while the projectile lives on for the 1 s wait; OnEnable shows the
  // ball again.
  ShowProjectilePart(ball, false);
  StartRoutine(IEStopAndReturn(thisEffect));
}

// ---- GlockBullet, ShortGunBullet ----

void GlockBullet::Shoot() {
  Bullet::Shoot();
  PlayProjectileEffect(bulletEffect);
}

// Hooked to the pool return and not to the impact, so the trail also stops when the projectile
// comes back without hitting anything.
void GlockBullet::OnReturnToPool() { StopProjectileEffect(bulletEffect); }

void GlockBullet::OnRaycastHit() {
  // The hit is copied before the return, because the projectile may be reused from then on and
  // OnEnable clears `hit`.
  const std::optional<engine::physics::RaycastHit> at = hit;
  ReturnToPool();
  if (!at || !at->collider) return;
  // On a floor at y = 0 with normal (0, 1, 0) the hole sits at y = 0.01 and is turned to look
  // straight up.
  const glm::vec3 point = at->point + at->normal * kBulletHoleLift;
  ItemPool& hole = Spawner::Take(&Spawner::bulletDecalPool, point);
  hole.transform().LookAt(point + at->normal);
  // Parented to the shape it marks, the hole moves along with it.
  hole.transform().SetParent(&HoldingParent(at->collider->transform()), true);
}

// Only the reaction differs from GlockBullet; the trail, the bullet hole and the return are
// inherited.
void ShortGunBullet::React(NPC& npc) { npc.HitWithMultiple(dame); }

// ---- Snowball ----

void Snowball::Shoot() {
  Bullet::Shoot();
  PlayProjectileEffect(bulletEffect);
}

void Snowball::React(NPC& npc) { npc.HitBySnowball(dame); }

void Snowball::OnRaycastHit() {
  StopAllRoutines();
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_SNOWBALL_HIT);
  // The burst is taken from its own pool, so it does not depend on this projectile, which goes
  // back just below.
  if (hit) Spawner::Take(&Spawner::snowHitPool, hit->point + hit->normal * kSnowBurstLift);
  ShowProjectilePart(modelObject, false);
  ReturnToPool();
}

void Snowball::OnReturnToPool() {
  // Undoes the hiding done on impact, so the next throw has a visible ball.
  ShowProjectilePart(modelObject, true);
  StopProjectileEffect(bulletEffect);
}

}  // namespace game
