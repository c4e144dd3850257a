#include "game/family/brother.hpp"

#include "engine/core/assert.hpp"
#include "game/core/prefs.hpp"
#include "game/core/string_const.hpp"

namespace game {

LW_REGISTER_COMPONENT(Brother);

const FamilyVoices Brother::kVoices = {
    StringConst::SOUND_MAN_HIT,    StringConst::SOUND_SON_SCREAM, StringConst::SOUND_SON_SCREAM,
    StringConst::SOUND_SON_SCREAM, StringConst::SOUND_MAN_STAND,  StringConst::SOUND_SON_SCREAM,
    false,                         "brother_angry"};

namespace {
constexpr size_t kLeftOutInTheFirstMission = 3;  // UsePhone, Working, Writing
}

void Brother::Start() {
  NPC::Start();
  family::FirstFrame(*this);
}

void Brother::InitActivitySelector() {
  using A = NPCActivity;
  nPCActivityPickUp = MakeActivityTable({{A::Idle, 15}, {A::Sleep, 5}, {A::Eat, 5}, {A::PlaySwing, 5}, {A::Dance, 5},
                                         {A::PlayFootball, 5}, {A::PlayGame, 5}, {A::PlayPiano, 5}, {A::HaveShit, 1},
                                         {A::UsePhone, 5}, {A::Working, 5}, {A::Writing, 5}});
  nPCActivitySelector = WeightedSelector(nPCActivityPickUp);
}

void Brother::InitActivitySelectorWithExcept() {
  nPCActivityPickUpWithExcept = ReducedTable(nPCActivityPickUp, kLeftOutInTheFirstMission);
  nPCActivitySelectorWithExcept = WeightedSelector(nPCActivityPickUpWithExcept);
}

void Brother::RandomAction() { LW_NOT_BUILT("Brother's routine"); }

}  // namespace game
