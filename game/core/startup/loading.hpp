#pragma once
// The loading screen: loads the scene "Game" in the background with its activation held while a
// bar fills for a fixed stretch of game time, then hands over to the ad manager for the app-open
// ad. "Game" replaces the loading scene when that ad reports back (closed, failed, or none to
// show) or when the time-out runs out, whichever comes first.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/ui/image.hpp"

namespace game {

class Loading : public engine::Component {
  LW_COMPONENT(Loading, engine::Component)

 public:
  static constexpr const char* kGameScene = "Game";
  static constexpr int kTargetFrameRate = 120;  // frames per second, asked of the app at the first frame
  static constexpr double kAdTimeOutSeconds = 3;  // s of game time the app-open ad may hold the game back

  engine::Ref<engine::ui::Image> loadingFill;  // the bar's fill image
  float loadTime = 8.f;                        // s of game time the bar takes to fill

  static void Describe(engine::Fields<Loading>& f) { f("loadingFill", &Loading::loadingFill)("loadTime", &Loading::loadTime); }
  static void RegisterMethods(engine::MethodBuilder<Loading>& m) { m.Method("CloseAds", &Loading::CloseAds); }

  // The background load of "Game", held from the first frame until CloseAds.
  std::shared_ptr<engine::data::SceneLoadOperation> asyncOperation;

  // Starts reading "Game"'s files while the rest of the loading screen wakes.
  void Awake() override;
  void Start() override;
  // Lets the held scene activate. The one-shot callback handed to the ad manager.
  void CloseAds();

  // Seconds of the bar so far, summed one fixed step at a time in single precision.
  float elapsedTime() const { return elapsed_; }
  bool handedOver() const { return handedOver_; }

 private:
  engine::Routine IELoading();
  engine::Routine IETimeOut();
  void SetFill(float amount);
  // "Game" cannot be built: logged, reported to the world as fatal, and written on the loading
  // screen under the bar, which stays where it stopped.
  void ShowLoadFault(const engine::data::LoadStatus& fault);

  float elapsed_ = 0.f;
  bool handedOver_ = false;
};

}  // namespace game
