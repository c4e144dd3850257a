#pragma once
// The tags and layers the code relies on. Tags are compared as they stand; a layer's index is
// resolved once (and again only if the layer names change), and a name that names no layer
// asserts.
#include <string_view>

#include "engine/core/layers.hpp"

namespace game {

namespace Tag {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view NPC = "NPC";
inline constexpr std::string_view MissionObject = "MissionObject";
inline constexpr std::string_view Indoor = "Indoor";
inline constexpr std::string_view Door = "Door";
}  // namespace Tag

namespace Layer {
inline const engine::NamedLayer Interactable{"Interactable"};
inline const engine::NamedLayer StolenObject{"StolenObject"};
inline const engine::NamedLayer Ground{"Ground"};
inline const engine::NamedLayer Player{"Player"};
inline const engine::NamedLayer NPC{"NPC"};
inline const engine::NamedLayer Metal{"Metal"};
inline const engine::NamedLayer Fire{"Fire"};  // flames: the extinguisher's and the water beam's rays
}  // namespace Layer

}  // namespace game
