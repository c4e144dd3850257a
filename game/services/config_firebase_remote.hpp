#pragma once
// Fetches the remote values once, 2 s of game time after it starts, and copies the ad cadence
// and the native display parameters into the ad manager. A key the server does not define
// leaves the manager's own value.
#include "engine/core/component.hpp"
#include "engine/platform/services/analytics.hpp"

namespace game {

class ConfigFireBaseRemote : public engine::Component {
  LW_COMPONENT(ConfigFireBaseRemote, engine::Component)

 public:
  void Start() override;
  void FetchDataAsync();

 private:
  engine::Routine IEFetchLater();
  void OnFetched(engine::platform::TaskOutcome outcome);
  void Apply();
};

}  // namespace game
