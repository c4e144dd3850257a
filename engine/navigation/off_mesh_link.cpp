/*
 * Registers the link component, whose data is declared in the header.
 */
#include "engine/navigation/off_mesh_link.hpp"

namespace engine::nav {

LW_REGISTER_COMPONENT(OffMeshLink);

}  // namespace engine::nav
