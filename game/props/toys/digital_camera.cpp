/*
 * Registers the camera; all its behaviour comes from the interactable base.
 */
#include "game/props/toys/digital_camera.hpp"

namespace game {

LW_REGISTER_COMPONENT(DigitalCamera);

}  // namespace game
