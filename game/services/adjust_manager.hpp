#pragma once
// Starts the attribution service with the game's app token (from the services settings) and
// writes its callbacks to the log. The callbacks change nothing in the game.
#include <string>

#include "engine/core/component.hpp"

namespace game {

class AdjustManager : public engine::Component {
  LW_COMPONENT(AdjustManager, engine::Component)

 public:
  std::string appToken;  // identifies the game to the attribution service; from the services settings

  void Awake() override;
  void Start() override;
};

}  // namespace game
