#pragma once
// The medium rectangle (300 by 250 dp) of the mobile-ads service: centred on the loading screen,
// then moved once for good to the left edge and shown by popups that ask for it.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/platform/services/ads.hpp"

namespace game {

class BannerMrec : public engine::Component {
  LW_COMPONENT(BannerMrec, engine::Component)

 public:
  std::shared_ptr<engine::platform::BannerView> _bannerView;  // null until CreateBannerView
  std::string _adUnitId;          // from the services settings
  int xPosition = 0;              // dp from the screen's left edge
  int yPosition = 0;              // dp from the screen's top edge
  bool isLeftPos = false;         // moved to its left position
  bool isFirstTimeLoaded = false; // an ad has arrived at least once

  void Awake() override;

  void Load();
  void CreateBannerView();
  void ShowMrec();
  void HideMrec();
  void SetLeftPosition();
  bool IsBannerAdLoaded() const;
  float dpToPx(float dp) const;
  float ConvertPixelsToDP(float pixels) const;

 private:
  float Dpi() const;
  int CentredY() const;
  void OnLoaded();
};

}  // namespace game
