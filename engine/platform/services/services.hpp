#pragma once
// The set of online services the game reaches, picked at start-up: the desktop simulator in the
// app and in tests. Unit ids, the attribution token and native keys come with it from the
// services settings file, never from code.
#include <string>

#include "engine/platform/services/ads.hpp"
#include "engine/platform/services/analytics.hpp"
#include "engine/platform/services/device.hpp"

namespace engine::platform {

struct ServiceIds {
  // Mediated units per rung; the high and medium rungs may be empty.
  std::string mediationBanner;
  std::string interstitialHigh, interstitialMedium, interstitialNormal;
  std::string rewardedHigh, rewardedMedium, rewardedNormal;
  // Mobile-ads units.
  std::string appOpen, banner, mediumRectangle;
  std::string attributionAppToken;
  // Key strings handed to the maker's native-ads library, per format.
  std::string nativeFullScreen, nativeBanner, nativeCollapse;
};

struct Services {
  AdMediation* mediation = nullptr;
  MobileAds* mobileAds = nullptr;
  Analytics* analytics = nullptr;
  RemoteConfig* remoteConfig = nullptr;
  Attribution* attribution = nullptr;
  BillboardAds* billboards = nullptr;
  LocalNotifications* notifications = nullptr;
  JavaBridge* java = nullptr;
  MainThreadDispatcher* mainThread = nullptr;
  DeviceInfo* device = nullptr;
  const ServiceIds* ids = nullptr;
};

// The installed services. With none installed, an offline stand-in is made on first use: it
// records every call and never answers.
const Services& GetServices();
// The owner keeps the services alive until ClearServices.
void InstallServices(const Services& services);
void ClearServices();
bool ServicesInstalled();

}  // namespace engine::platform
