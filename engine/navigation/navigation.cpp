#include "engine/navigation/navigation.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_loader.hpp"
#include "engine/navigation/detail/nav_impl.hpp"

namespace engine::nav {

namespace {

// The world owns its navigation; a hidden object among the persistent ones tears it down with the
// world, after the scene objects whose agents it moves.
class NavigationHost final : public Component {
 public:
  static constexpr std::string_view kTypeName = "NavigationHost";
  std::string_view TypeName() const override { return kTypeName; }
  std::unique_ptr<Component> Clone() const override { return nullptr; }
  void OnDestroy() override {
    gameObject().world().RemovePhaseHook(hook);
    gameObject().world().RemoveModule<Navigation>();
  }
  int hook = 0;
};

// A scene built to wake later gets the voxels of its surface's bake started at once, so they are
// made while the frames before it wakes go on.
const bool g_bakeAhead = [] {
  data::AddSceneBuiltListener([](World& world, Scene& held, data::LoadSceneMode mode) {
    if (Navigation* nav = Navigation::Find(world)) nav->impl().PrepareBake(held, mode == data::LoadSceneMode::Additive);
  });
  return true;
}();

}  // namespace

Navigation::Navigation(World& world, const Settings& settings)
    : impl_(std::make_unique<detail::Impl>(world, settings)) {}

Navigation::~Navigation() = default;

Navigation& Navigation::Of(const World& world) { return world.GetModule<Navigation>(); }

Navigation* Navigation::Find(const World& world) { return world.FindModule<Navigation>(); }

Navigation* Navigation::Current() {
  const World* w = World::Current();
  return w ? Find(*w) : nullptr;
}

BakeStats Navigation::Bake(const BakeVolume* volume) {
  const BakeStats stats = impl_->Bake(volume);
  if (stats.ok)
    Log().info("navigation baked: {} tiles, {} polygons, {} links in {:.1f} ms", stats.tiles, stats.polygons,
               stats.offMeshLinks, stats.milliseconds);
  return stats;
}

void Navigation::Clear() { impl_->Clear(); }
bool Navigation::hasMesh() const { return impl_->query != nullptr; }

std::optional<NavMeshHit> Navigation::SamplePosition(glm::vec3 point, float maxDistance, int areaMask) const {
  return impl_->SamplePosition(point, maxDistance, areaMask);
}

bool Navigation::CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask, NavMeshPath& path) const {
  return impl_->CalculatePath(from, to, areaMask, path);
}

std::optional<NavMeshHit> Navigation::Raycast(glm::vec3 from, glm::vec3 to, int areaMask) const {
  return impl_->Raycast(from, to, areaMask);
}

void Navigation::SyncObstacles() { impl_->SyncObstacles(); }

void Navigation::Update(float dt) {
  impl_->SyncObstacles();
  impl_->UpdateAgents(dt);
}

const Settings& Navigation::settings() const { return impl_->settings; }
uint64_t Navigation::revision() const { return impl_->revision; }
const BakeStats& Navigation::lastBake() const { return impl_->last; }

Navigation& Install(World& world) {
  if (Navigation* existing = Navigation::Find(world)) return *existing;
  return Install(world, LoadProjectSettings());
}

Navigation& Install(World& world, const Settings& settings) {
  if (Navigation* existing = Navigation::Find(world)) return *existing;
  GameObject* go = world.CreateGameObject("[navigation]", world.dontDestroyScene());
  auto host = std::make_unique<NavigationHost>();
  Navigation& nav = world.InstallModule(std::make_shared<Navigation>(world, settings));
  // After the frame's routines, with the tweens: what Update and the routines asked for this
  // frame moves the agents in the same frame.
  host->hook = world.AddPhaseHook(FramePhase::Tweens, [&nav, &world] {
    nav.Update(static_cast<float>(world.time().deltaTime));
  });
  go->AddComponentInstance(std::move(host));
  // Agents and obstacles enabled before navigation existed join now.
  for (NavMeshAgent* a : world.FindObjectsOfType<NavMeshAgent>())
    if (a->isActiveAndEnabled()) nav.impl().AddAgent(*a);
  for (NavMeshObstacle* o : world.FindObjectsOfType<NavMeshObstacle>())
    if (o->isActiveAndEnabled()) nav.impl().AddObstacle(*o);
  return nav;
}

std::optional<NavMeshHit> SamplePosition(glm::vec3 point, float maxDistance, int areaMask) {
  Navigation* nav = Navigation::Current();
  return nav ? nav->SamplePosition(point, maxDistance, areaMask) : std::nullopt;
}

bool CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask, NavMeshPath& path) {
  Navigation* nav = Navigation::Current();
  if (!nav) {
    path.ClearCorners();
    return false;
  }
  return nav->CalculatePath(from, to, areaMask, path);
}

std::optional<NavMeshHit> Raycast(glm::vec3 from, glm::vec3 to, int areaMask) {
  Navigation* nav = Navigation::Current();
  return nav ? nav->Raycast(from, to, areaMask) : std::nullopt;
}

}  // namespace engine::nav
