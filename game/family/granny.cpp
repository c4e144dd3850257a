#include "game/family/granny.hpp"

#include "engine/core/assert.hpp"
#include "game/core/string_const.hpp"

namespace game {

LW_REGISTER_COMPONENT(Granny);

const FamilyVoices Granny::kVoices = {
    StringConst::SOUND_WOMAN_HIT,     StringConst::SOUND_GRANNY_ANGRY, StringConst::SOUND_GRANNY_ANGRY,
    StringConst::SOUND_GRANNY_SCREAM, StringConst::SOUND_WOMAN_STAND,  StringConst::SOUND_GRANNY_ANGRY,
    true,                             "mother_rage"};

void Granny::Start() {
  NPC::Start();
  family::FirstFrame(*this);
}

void Granny::InitActivitySelector() {
  using A = NPCActivity;
  nPCActivityPickUp = MakeActivityTable({{A::Idle, 15}, {A::SitAtArmChair, 5}, {A::Gardening, 5}, {A::LookAtKitchen, 5},
                                         {A::SitAtSofa, 5}, {A::StandAtRuler, 5}, {A::EatHamburger, 5}, {A::HaveShit, 1}});
  nPCActivitySelector = WeightedSelector(nPCActivityPickUp);
}

void Granny::RandomAction() { LW_NOT_BUILT("Granny's routine"); }

void Granny::HitByLawnMower() { LW_NOT_BUILT("Granny's lawn-mower hit routine"); }

}  // namespace game
