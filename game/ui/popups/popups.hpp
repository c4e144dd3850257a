#pragma once
// The popups the manager holds, gathered for the code that reaches several of them; each popup
// has its own header.

#include "game/ui/popups/base_panel.hpp"
#include "game/ui/popups/popup_food_machine.hpp"
#include "game/ui/popups/popup_letter.hpp"
#include "game/ui/popups/popup_out_of_energy.hpp"
#include "game/ui/popups/popup_rate.hpp"
#include "game/ui/popups/popup_relax.hpp"
#include "game/ui/popups/popup_repair.hpp"
#include "game/ui/popups/popup_rewards.hpp"
#include "game/ui/popups/popup_setting.hpp"
