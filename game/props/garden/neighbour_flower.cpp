/*
 * Registers the flower bed, whose behaviour all comes from its base class.
 */
#include "game/props/garden/neighbour_flower.hpp"

namespace game {

LW_REGISTER_COMPONENT(NeighbourFlower);

}  // namespace game
