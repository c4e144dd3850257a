#pragma once
// What the five family members share, written once: their voices, the first-frame step, the
// drawing of an activity, the common arrivals (the toilet, a swing, the chase) and the reactions
// they give their own voice. Each member is an NPC of its own and calls these from its overrides.
#include <string_view>
#include <vector>

#include "engine/core/assert.hpp"
#include "engine/core/routine.hpp"
#include "game/characters/npc.hpp"

namespace game {

class SwingChair;

// The sounds a member hands to the base reactions ("voice": on its positional voice; otherwise a
// one-shot effect).
struct FamilyVoices {
  const char* hit;          // IEHit, IEHitWater, IEHitByShit; on the voice
  const char* angry;        // IEAngry; one-shot
  const char* chase;        // ChasePlayer; on the voice
  const char* scream;       // IEBeFired, IEBeeHitted, DoStartLaserHit; on the voice
  const char* standUp;      // ThrowStone, DoRespawn; on the voice
  const char* knockOut;     // KnockOut
  bool knockOutOnVoice;     // the knock-out sound plays on the voice, else one-shot
  const char* rage;         // IETransform; on the voice
};

namespace family {

inline constexpr float kAttackReach = 1.5f;  // m: a chasing member arriving this close attacks

// canTransform on, the health bar shown instead of the anger bar.
void FirstFrame(NPC& member);
// Draws from the reduced table when `reduced`, else from the full one; stores the activity.
NPCActivity Draw(NPC& member, bool reduced);
// A random index into a list of `count` anchors, kept in randomActionID.
int PickIndex(NPC& member, size_t count);
// The anchor, asserted to be set on the scene.
engine::Transform& AnchorOf(const engine::Ref<engine::Transform>& anchor, const char* what);
// The anchor at `index` of a list, asserted to exist.
engine::Transform& AnchorAt(const std::vector<engine::Ref<engine::Transform>>& list, size_t index, const char* what);

// The member's toilet visit: its toilet animation, the base toilet routine, Release, a new draw.
// False (and nothing started) when the toilet is busy.
bool ArriveAtToilet(NPC& member);
// Seats the member on the first free chair; null when every chair is busy.
SwingChair* SitOnFreeSwing(NPC& member, const std::vector<engine::Ref<SwingChair>>& chairs);
// Lets go of the chair the member sits on (if any): its agent on again, the chair free, `chair`
// cleared.
void LeaveSwing(NPC& member, engine::Ref<SwingChair>& chair);
// A member chasing the player arrives: attack within reach, keep chasing a reachable player,
// otherwise turn to it and look for it.
void ChaseArrival(NPC& member);

// `source` seen as the member's own kind `T` (its animation driver, its anchor set), looked up once
// and kept in `cache`; asserted to be of that kind.
template <class T, class Base>
T& CachedAs(engine::Ref<T>& cache, const engine::Ref<Base>& source, const char* what) {
  if (!cache.Get()) cache = engine::Ref<T>(dynamic_cast<T*>(source.Get()));
  T* typed = cache.Get();
  LW_ASSERT(typed, what);
  return *typed;
}

// Plays `sound` on the member's voice, then runs `base` to its end.
engine::Routine WithVoice(NPC& member, const char* sound, engine::Routine base);
void PlayOneShot(std::string_view sound);

}  // namespace family

// The common base of the five members: the reactions that only add the member's own voice to the
// base reaction are written here once; each member names its voices.
class FamilyMember : public NPC {
  LW_ABSTRACT_COMPONENT(FamilyMember, NPC)

 public:
  virtual const FamilyVoices& Voices() const = 0;

  // Every member drives its body through its animation driver: a member without one is refused
  // at load, where other characters may leave it unset.
  static void Describe(engine::Fields<FamilyMember>& f);

  engine::Routine IETransform() override;
  void ThrowStone() override;
  engine::Routine IEHit(int dame) override;
  engine::Routine IEHitWater() override;
  void DoStartLaserHit() override;
  engine::Routine IEBeFired() override;
  engine::Routine IEBeeHitted() override;
  engine::Routine IEHitByShit(int dame, int hitTime) override;
  engine::Routine IEAngry(Action OnDone) override;
  void ChasePlayer() override;
  void KnockOut() override;
  void DoRespawn(bool withFullHP) override;
  // The laser's end waits while the member attacks.
  void StopLaserHit() override;

  // Walks to an anchor, or is placed on it (0.1 s), asserting it is set on the scene.
  void WalkTo(const engine::Ref<engine::Transform>& anchor, const char* what);
  // Walks to one anchor of a list, picked at random (its index kept in randomActionID).
  void WalkToOneOf(const std::vector<engine::Ref<engine::Transform>>& list, const char* what);
  void Snap(const engine::Ref<engine::Transform>& anchor, const char* what);
};

}  // namespace game
