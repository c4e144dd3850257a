#include "game/family/grandpa.hpp"

#include "engine/core/assert.hpp"
#include "game/core/string_const.hpp"

namespace game {

LW_REGISTER_COMPONENT(Grandpa);

const FamilyVoices Grandpa::kVoices = {
    StringConst::SOUND_MAN_HIT,        StringConst::SOUND_GRANDPA_ANGRY, StringConst::SOUND_GRANDPA_ANGRY,
    StringConst::SOUND_GRANDPA_SCREAM, StringConst::SOUND_MAN_STAND,     StringConst::SOUND_GRANDPA_ANGRY,
    true,                              "hulk-roar-sound-effect"};

namespace {
constexpr size_t kLeftOutWithoutAWatcher = 1;  // Fishing
}

void Grandpa::Start() {
  NPC::Start();
  family::FirstFrame(*this);
}

void Grandpa::InitActivitySelector() {
  using A = NPCActivity;
  nPCActivityPickUp = MakeActivityTable({{A::Idle, 15}, {A::EatHamburger, 5}, {A::LookAtPigsty, 5}, {A::LookAtBirdCage, 5},
                                         {A::SitAtPoolChair, 5}, {A::Swim, 5}, {A::LookAtMirror, 5}, {A::LookAtFlower, 5},
                                         {A::HaveShit, 1}, {A::Fishing, 5}});
  nPCActivitySelector = WeightedSelector(nPCActivityPickUp);
}

void Grandpa::InitActivitySelectorWithExcept() {
  nPCActivityPickUpWithExcept = ReducedTable(nPCActivityPickUp, kLeftOutWithoutAWatcher);
  nPCActivitySelectorWithExcept = WeightedSelector(nPCActivityPickUpWithExcept);
}

void Grandpa::RandomAction() { LW_NOT_BUILT("Grandpa's routine"); }

}  // namespace game
