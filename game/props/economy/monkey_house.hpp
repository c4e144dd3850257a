#pragma once
// The monkey house in the garden: a ruin that one paid use rebuilds, then a house whose roof,
// wall and floor the repair popup upgrades. Every rebuild and upgrade plays as a show on the
// house's own camera: the old model shrinks away and the new one grows in. The saved ranks are
// re-announced to the quest engine one frame after every mission change, and skipping the
// mission that asks for the rebuild rebuilds it.
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/interaction/interactable_object.hpp"

namespace game {

enum class UpgradeHouseType { Roof = 0, Wall = 1, Floor = 2 };

class MonkeyHouse : public InteractableObject {
  LW_COMPONENT(MonkeyHouse, InteractableObject)

 public:
  engine::Ref<engine::render::ParticleSystem> upgradeEffect;  // when the old model has shrunk away
  engine::Ref<engine::render::ParticleSystem> newEffect;      // when the new model has grown in
  engine::Ref<engine::GameObject> camObject;                  // the show's camera
  engine::Ref<engine::GameObject> brokenHouse;                // the ruin
  engine::Ref<engine::GameObject> house;                      // the root of the rebuilt house
  engine::Ref<engine::GameObject> interiorObject;             // hidden during a show
  std::vector<engine::Ref<engine::GameObject>> listFloor;     // one model per rank, rank 1 first
  std::vector<engine::Ref<engine::GameObject>> listRoof;
  std::vector<engine::Ref<engine::GameObject>> listWall;

  static constexpr int kRebuildCost = 10;        // money
  static constexpr int kRebuildMission = 4;      // the mission whose skip uses the house
  static constexpr float kShrinkSeconds = 0.5f;  // s, the old model
  static constexpr float kGrowSeconds = 1.f;     // s, the new model
  static constexpr float kHoldSeconds = 1.f;     // s on the finished model before the camera leaves
  static constexpr float kFadeSeconds = 1.f;     // s from a screen transition to its step

  static void Describe(engine::Fields<MonkeyHouse>& f);

  void Start() override;
  void OnDestroy() override;
  // The ruin: rebuild for 10 money. The house: open the repair popup.
  void Use() override;
  // The show of one part from rank `fromRank` (1 or more) to the next; the caller has charged
  // and saved the new rank.
  void Upgrade(UpgradeHouseType type, int fromRank);
  void DoRotateCameraAndShowHide(engine::GameObject* hideTf, engine::GameObject* showTf, Action onDone);

  bool showing() const { return showing_; }

 private:
  void Rebuild();
  void OnQuestChange(int mission);
  void OnSkipMission(int mission);
  engine::Routine IEAnnounce();
  std::vector<engine::Ref<engine::GameObject>>& ListOf(UpgradeHouseType type);
  void ShowStep2(engine::Ref<engine::GameObject> hide, engine::Ref<engine::GameObject> show, Action onDone);

  bool listening_ = false;
  bool showing_ = false;
};

}  // namespace game
