#pragma once
// The in-game billboard service's side of the world: a placement object that announces itself to
// the service and shows the ad it receives as the texture of its renderer, the handler that logs
// a placement's registration, and the separate billboard manager.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace game {

class AdPlacement : public engine::Component {
  LW_COMPONENT(AdPlacement, engine::Component)

 public:
  // Subscribers of the placement's events; each gets the placement.
  std::vector<std::function<void(AdPlacement&)>> onRegistered;
  std::vector<std::function<void(AdPlacement&)>> onRegisterFailed;
  std::vector<std::function<void(AdPlacement&)>> onActivated;

  void Start() override;
  bool showsAd() const { return showsAd_; }

 private:
  void Raise(std::vector<std::function<void(AdPlacement&)>>& listeners);
  void ShowAd();
  bool showsAd_ = false;
};

class AdPlacementEventHandler : public engine::Component {
  LW_COMPONENT(AdPlacementEventHandler, engine::Component)

 public:
  // The placement on the same object, looked up on first use.
  AdPlacement* targetPlacement();
  void Start() override;

 private:
  AdPlacement* _targetPlacement = nullptr;
};

// Starts the billboard service on its own once the ad manager's consent step has ended, reports
// each billboard ad that the ad manager does not report itself, and stops the service when it
// goes.
class AdvertyManager : public engine::Component {
  LW_COMPONENT(AdvertyManager, engine::Component)

 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine IEStart();
  void HandMainCamera();
  int subscription_ = 0;
  const void* cameraScene_ = nullptr;
};

}  // namespace game
