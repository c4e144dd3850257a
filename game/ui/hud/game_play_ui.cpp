/*
 * Registers the panel; its behaviour comes from BasePanel.
 */
#include "game/ui/hud/game_play_ui.hpp"

namespace game {

LW_REGISTER_COMPONENT(GamePlayUI);

}  // namespace game
