#include "engine/render/occlusion_portal.hpp"

namespace engine::render {

LW_REGISTER_COMPONENT(OcclusionPortal);

}  // namespace engine::render
