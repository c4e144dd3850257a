/*
 * Fetches the remote configuration and copies it into the ad manager. Control runs from Start
 * through a short wait to FetchDataAsync, then to OnFetched, and from there to Apply once the
 * fetched values have been activated. Both answers arrive by callback and are dropped if the
 * component is gone by then. The Read helpers change their target only when the key has a value.
 */
#include "game/services/config_firebase_remote.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/platform/services/services.hpp"
#include "game/services/manager_ads.hpp"

namespace game {

LW_REGISTER_COMPONENT(ConfigFireBaseRemote);

namespace {

using engine::platform::FetchFailureReason;
using engine::platform::FetchStatus;
using engine::platform::RemoteConfig;
using engine::platform::TaskOutcome;

RemoteConfig& Remote() { return *engine::platform::GetServices().remoteConfig; }

// The service's 64-bit value narrowed to 32 bits, saturating.
void ReadInt(const char* key, int& out) {
  if (!Remote().HasValue(key)) return;
  const int64_t v = Remote().GetLong(key);
  // A plain cast could wrap a large value into a negative one; clamped, 3000000000 becomes
  // 2147483647.
  out = static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
void ReadBool(const char* key, bool& out) {
  if (Remote().HasValue(key)) out = Remote().GetBool(key);
}
void ReadString(const char* key, std::string& out) {
  if (Remote().HasValue(key)) out = Remote().GetString(key);
}

}  // namespace

void ConfigFireBaseRemote::Start() { StartRoutine(IEFetchLater()); }

engine::Routine ConfigFireBaseRemote::IEFetchLater() {
  co_await engine::Seconds{2};
  FetchDataAsync();
}

void ConfigFireBaseRemote::FetchDataAsync() {
  engine::Log().info("Fetching data...");
  engine::Ref<ConfigFireBaseRemote> self(this);
  Remote().FetchAsync(0, [self](TaskOutcome outcome) {
    if (ConfigFireBaseRemote* c = self.Get()) c->OnFetched(outcome);
  });
}

void ConfigFireBaseRemote::OnFetched(TaskOutcome outcome) {
  const engine::platform::FetchInfo info = Remote().Info();
  // The service's fetch status decides whether values are applied; the task outcome further down
  // is only logged.
  switch (info.lastFetchStatus) {
    case FetchStatus::Pending: engine::Log().info("Latest Fetch call still pending."); break;
    case FetchStatus::Failure:
      if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
        engine::Log().info("Fetch throttled until {}", info.throttledEndTime);
      else if (info.lastFetchFailureReason == FetchFailureReason::Error)
        engine::Log().info("Fetch failed for unknown reason");
      break;
    case FetchStatus::Success: {
      engine::Ref<ConfigFireBaseRemote> self(this);
      // Apply waits for the activation to answer, because it reads the values through the same
      // service. The flag passed in is not looked at.
      Remote().ActivateAsync([self](bool) {
        if (ConfigFireBaseRemote* c = self.Get()) c->Apply();
      });
      break;
    }
  }
  switch (outcome) {
    case TaskOutcome::Cancelled: engine::Log().info("Fetch canceled."); break;
    case TaskOutcome::Faulted: engine::Log().info("Fetch encountered an error."); break;
    case TaskOutcome::Completed: engine::Log().info("Fetch completed successfully!"); break;
  }
}

void ConfigFireBaseRemote::Apply() {
  ManagerAds* ads = ManagerAds::ins;
  if (!ads) {
    engine::Log().warn("Remote data fetched with no ad manager to apply it to");
    return;
  }
  ReadInt("Time_Show_Ads", ads->timeShowAds);
  // Zero would open the interstitial gate again with no real wait, so it means the default of 30
  // s. This also catches a zero the manager already held when the key is absent.
  if (ads->timeShowAds == 0) ads->timeShowAds = 30;
  ReadInt("indexTypeShow", ads->indexTypeShow);
  ReadBool("activeNative", ads->showNative);
  ReadInt("indexShowNative", ads->indexShowNative);
  ReadBool("v1", ads->v1);
  ReadBool("v2", ads->v2);
  ReadBool("v3", ads->v3);
  ReadString("ctaPos", ads->ctaPos);
  ReadString("setCloseButtonSize", ads->setCloseButtonSize);
  // Must follow the reads above: it hands v1 to v3, ctaPos and setCloseButtonSize to the native
  // ads, which would otherwise keep the earlier values.
  ads->SetControlParram();
  engine::Log().info("Remote data loaded and ready (last fetch time {}).", Remote().Info().fetchTime);
}

}  // namespace game
