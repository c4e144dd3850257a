/*
 * Names activities through a switch generated from the header's list.
 */
#include "game/characters/npc_activity.hpp"

namespace game {

std::string_view ActivityName(NPCActivity activity) {
  switch (activity) {
// Two entries sharing a value would not compile: duplicate case.
#define LW_ACTIVITY_CASE(name, value) \
  case NPCActivity::name: return #name;
    LW_NPC_ACTIVITIES(LW_ACTIVITY_CASE)
#undef LW_ACTIVITY_CASE
  }
  return "?";
}

}  // namespace game
