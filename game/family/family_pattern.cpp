/*
 * Implements the steps the family members share, as free functions taking the member, and the
 * reactions of FamilyMember that put the member's own voice before the base reaction. Draw stores
 * the chosen activity on the member, the walking helpers send it to an anchor, and the arrival
 * helpers start what happens there or report that the place is taken. Anchors pass through
 * AnchorOf or AnchorAt, so one left unset on the scene fails with its name. The voice reactions
 * read their sounds through Voices(), so each member differs only by its table.
 */
#include "game/family/family_pattern.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/navigation.hpp"
#include "game/characters/animation/npc_animation.hpp"
#include "game/characters/emoji_canvas.hpp"
#include "game/core/sound_manager.hpp"
#include "game/player/player.hpp"
#include "game/props/bathroom/toilet.hpp"
#include "game/props/house/swing_chair.hpp"

namespace game::family {

void FirstFrame(NPC& member) {
  member.canTransform = true;
  if (EmojiCanvas* canvas = member.emojiCanvas.Get()) canvas->SetBarState(true);
}

// The activity is stored before the caller starts walking, because the arrival code later switches
// on it.
NPCActivity Draw(NPC& member, bool reduced) {
  const WeightedSelector& selector = reduced ? member.nPCActivitySelectorWithExcept : member.nPCActivitySelector;
  const NPCActivityPickUp* row = selector.Draw(member.gameObject().world().random());
  LW_ASSERT(row, "a family member draws from a table with rows");
  member.SetActivity(row->activity);
  return row->activity;
}

int PickIndex(NPC& member, size_t count) {
  LW_ASSERT(count > 0, "an anchor list of a family member holds anchors");
  // The index is kept so that the arrival can find the same anchor again: Father walks to
  // enjoyPaintingPos[i] and is then placed on that same entry through randomActionID.
  member.randomActionID = member.gameObject().world().random().Range(0, static_cast<int>(count));
  return member.randomActionID;
}

engine::Transform& AnchorOf(const engine::Ref<engine::Transform>& anchor, const char* what) {
  engine::Transform* t = anchor.Get();
  LW_ASSERT(t, std::string("an anchor of the routine is set on the scene: ") + what);
  return *t;
}

engine::Transform& AnchorAt(const std::vector<engine::Ref<engine::Transform>>& list, size_t index, const char* what) {
  LW_ASSERT(index < list.size(), std::string("an anchor list of the routine is long enough: ") + what);
  return AnchorOf(list[index], what);
}

// A busy toilet returns before the member is moved or anything is started, so the caller is free
// to choose something else.
bool ArriveAtToilet(NPC& member) {
  Toilet* toilet = member.toilet.Get();
  LW_ASSERT(toilet, "a family member's toilet is set on the scene");
  if (toilet->InUse) return false;
  // Without an anchor set an empty reference is passed, so AnchorOf reports the missing shitPos
  // instead of a null pointer being followed.
  member.SetPosSmooth(AnchorOf(member.pos.Get() ? member.pos.Get()->shitPos : engine::Ref<engine::Transform>(), "shitPos"));
  member.StartRoutine(member.IEHaveShit());
  return true;
}

SwingChair* SitOnFreeSwing(NPC& member, const std::vector<engine::Ref<SwingChair>>& chairs) {
  for (const auto& ref : chairs) {
    SwingChair* chair = ref.Get();
    if (!chair || chair->InUse) continue;
    member.SetActiveAgent(false);
    chair->InteractWith(&member, {}, {}, {});
    return chair;
  }
  return nullptr;
}

// Clearing the caller's reference makes a second call return at once, so both the end of the swing
// routine and the clean-up of an interrupted one may call this.
void LeaveSwing(NPC& member, engine::Ref<SwingChair>& chair) {
  SwingChair* seat = chair.Get();
  if (!seat) return;
  if (engine::nav::NavMeshAgent* a = member.agent()) a->SetEnabled(true);
  seat->ReleaseSwing();
  chair = {};
}

void ChaseArrival(NPC& member) {
  Player* player = member.player.Get();
  LW_ASSERT(player, "a chasing member knows the player");
  const glm::vec3 target = player->transform().position();
  // The distance decides first: at exactly 1.5 m the member attacks, while at 2 m the path is
  // examined.
  if (glm::distance(member.transform().position(), target) <= kAttackReach) {
    member.AttackPlayer();
    return;
  }
  engine::nav::NavMeshPath path;
  const bool onMesh = engine::nav::SamplePosition(target, 0.1f).has_value();
  // Returning here leaves the activity as it is, so the chase goes on. A player more than 0.1 m
  // off the mesh, or one reached only by a partial path, falls through to the search.
  if (onMesh && engine::nav::CalculatePath(member.transform().position(), target, engine::nav::kAllAreas, path) &&
      path.status == engine::nav::PathStatus::Complete)
    return;
  member.RotateToPlayer();
  member.SetActivity(NPCActivity::LookingForPlayer);
}

// The base routine is taken by value, so this coroutine's frame owns it until it has finished.
engine::Routine WithVoice(NPC& member, const char* sound, engine::Routine base) {
  member.PlayAudio(sound);
  co_await std::move(base);
}

void PlayOneShot(std::string_view sound) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(sound, false);
}

}  // namespace game::family

namespace game {

void FamilyMember::Describe(engine::Fields<FamilyMember>& f) { f.Required("npcAnimation", &NPC::npcAnimation); }

// This is a plain function returning the base routine, so the sound starts at the call itself and
// not at some later step of the routine. IEAngry works the same way.
engine::Routine FamilyMember::IETransform() {
  PlayAudio(Voices().rage);
  return NPC::IETransform();
}
void FamilyMember::ThrowStone() {
  PlayAudio(Voices().standUp);
  NPC::ThrowStone();
}
engine::Routine FamilyMember::IEHit(int dame) { return family::WithVoice(*this, Voices().hit, NPC::IEHit(dame)); }
engine::Routine FamilyMember::IEHitWater() { return family::WithVoice(*this, Voices().hit, NPC::IEHitWater()); }
void FamilyMember::DoStartLaserHit() { StartLaserHit(Voices().scream); }
engine::Routine FamilyMember::IEBeFired() { return NPC::IEBeFired(std::string(Voices().scream)); }
engine::Routine FamilyMember::IEBeeHitted() { return NPC::IEBeeHitted(std::string(Voices().scream)); }
engine::Routine FamilyMember::IEHitByShit(int dame, int hitTime) {
  return family::WithVoice(*this, Voices().hit, NPC::IEHitByShit(dame, hitTime));
}
engine::Routine FamilyMember::IEAngry(Action OnDone) {
  family::PlayOneShot(Voices().angry);
  return NPC::IEAngry(std::move(OnDone));
}
void FamilyMember::ChasePlayer() {
  NPC::ChasePlayer();
  StartRoutine(IEPlayChaseAudio(Voices().chase));
}
void FamilyMember::KnockOut() {
  if (Voices().knockOutOnVoice)
    PlayAudio(Voices().knockOut);
  else
    family::PlayOneShot(Voices().knockOut);
  NPC::KnockOut();
}
void FamilyMember::DoRespawn(bool withFullHP) {
  PlayAudio(Voices().standUp);
  NPC::DoRespawn(withFullHP);
}
void FamilyMember::StopLaserHit() {
  // The request is not kept: the base clean-up runs only on a call made while IsAttacking is
  // false.
  if (IsAttacking) return;
  NPC::StopLaserHit();
}

void FamilyMember::WalkTo(const engine::Ref<engine::Transform>& anchor, const char* what) {
  MoveTo(family::AnchorOf(anchor, what).position());
}

// An empty list stops at the assertion in PickIndex, before any anchor is looked up.
void FamilyMember::WalkToOneOf(const std::vector<engine::Ref<engine::Transform>>& list, const char* what) {
  MoveTo(family::AnchorAt(list, static_cast<size_t>(family::PickIndex(*this, list.size())), what).position());
}

void FamilyMember::Snap(const engine::Ref<engine::Transform>& anchor, const char* what) {
  SetPosSmooth(family::AnchorOf(anchor, what));
}

}  // namespace game
