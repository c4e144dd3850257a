/*
 * Swings the cage door with one routine at a time, kept in door_: either the opening started by
 * Use or the delayed closing started by the reset. Use leads through the opening swing to the
 * prank request, which sends Mother to the cage; her prank's end comes back through OnPrankDone.
 * Because the cage can be used again before an earlier closing has finished, prank_ numbers the
 * uses and resetPending_ marks a closing under way.
 */
#include "game/props/pranks/cage.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"
#include "game/characters/animals/parrot.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/family/mother.hpp"

namespace game {

LW_REGISTER_COMPONENT(Cage);

namespace {
void PlaySound(const char* clip) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(clip);
}
}  // namespace

void Cage::Describe(engine::Fields<Cage>& f) { f("cageDoor", &Cage::cageDoor)("parrot", &Cage::parrot); }

void Cage::Use() {
  if (InUse) return;
  OnInteractAction.Invoke();
  InUse = true;
  ++prank_;
  // The closing sequence can clear InUse while the door is still waiting to shut. A tap in that
  // gap cancels the closing, which then never reaches its own clearing of the flag, so it is
  // cleared here.
  if (resetPending_) {
    StopRoutine(door_.get());
    resetPending_ = false;
  }
  if (engine::GameObject* glow = glowEffectForAdsObject.Get()) glow->SetActive(false);
  PlaySound(StringConst::SOUND_OPEN_CLOSE_DOOR);
  StopRoutine(door_.get());
  door_ = StartRoutine(IEOpenDoor());
  LogPrankInteract();
}

engine::Routine Cage::IEOpenDoor() {
  doorOpen_ = true;
  // The bird is let out and the prank asked for only after the full swing of 1 s.
  co_await IESwing(glm::quat(glm::radians(glm::vec3(0.f, kOpenWorldYaw, 0.f))), false);
  if (Parrot* bird = parrot.Get()) bird->Release();
  engine::Ref<Cage> self(this);
  AskPresentation([self] {
    if (Cage* c = self.Get()) c->Opening();
  });
  SendMissionMessage(QuestText::kParrotFreed);
}

void Cage::Opening() {
  engine::Ref<Cage> self(this);
  StartPrankOn([self](NPC& member) {
    auto* mother = dynamic_cast<Mother*>(&member);
    LW_ASSERT(mother, "the cage's prank is Mother's (targetNPC)");
    mother->cage = self;
    mother->GoToCage();
  });
}

void Cage::OnPrankDone() {
  engine::Ref<Cage> self(this);
  // The number is copied now. If prank 1 is closing and a new tap raises prank_ to 2, the late
  // callbacks compare 2 with 1 and do nothing.
  const int prank = prank_;
  // A closing that comes after the cage's next prank began leaves that prank alone.
  auto mine = [self, prank]() -> Cage* {
    Cage* c = self.Get();
    return c && c->prank_ == prank ? c : nullptr;
  };
  RunPrankDoneSequence(
      targetNPC.Get(), camPrank.Get(),
      [mine] {
        if (Cage* c = mine()) c->InUse = false;
      },
      [mine] {
        if (Cage* c = mine()) c->ResetPrankObject();
      });
  SendPrankComplete("Cage");
}

void Cage::ResetPrankObject() {
  // A repeated reset would otherwise restart the 1 s wait and put the closing off again.
  if (resetPending_) return;
  resetPending_ = true;
  StopRoutine(door_.get());
  door_ = StartRoutine(IECloseDoor());
}

engine::Routine Cage::IECloseDoor() {
  // 1 s of waiting and 1 s of swing: the cage is usable again 2 s after the reset, if nothing
  // cancels it.
  co_await engine::Seconds{kResetDelay};
  PlaySound(StringConst::SOUND_OPEN_CLOSE_DOOR);
  co_await IESwing(glm::quat(1.f, 0.f, 0.f, 0.f), true);
  doorOpen_ = false;
  resetPending_ = false;
  InUse = false;
  if (engine::GameObject* glow = glowEffectForAdsObject.Get()) glow->SetActive(true);
}

engine::Routine Cage::IESwing(glm::quat to, bool local) {
  engine::Transform* d = cageDoor.Get();
  if (!d) co_return;
  // Starts from the door's present angle, so a swing that follows a cancelled one goes on without
  // a jump. Opening aims at a world rotation, closing at the identity in the parent's space.
  const glm::quat from = local ? d->localRotation() : d->rotation();
  for (double t = 0; t < kDoorSeconds;) {
    co_await engine::NextFrame{};
    t += gameObject().world().time().deltaTime;
    const glm::quat q = glm::slerp(from, to, static_cast<float>(std::min(1.0, t / kDoorSeconds)));
    if (engine::Transform* door = cageDoor.Get()) local ? door->SetLocalRotation(q) : door->SetRotation(q);
  }
}

}  // namespace game
