#pragma once
// The main missions in the game scene: gives the mission numbered by the saved "Main.Quest.ID"
// to "Player" through its `QuestContainer`, points the mission marker (and, for the pen of the
// first mission, the path arrows) at the object the current step needs, fills the mission panel
// (title line, money and star rewards, skip button, the show/hide tab), pays the rewards through
// the fly effects, and skips a mission for a rewarded ad. On the first run it hides the display
// and opens the letter. Mission starts, completions, skips and the all-done display are journaled.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/core/routine.hpp"
#include "engine/quest/quest.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_singleton.hpp"
#include "game/ui/quest/quest_container.hpp"

namespace game {

class ArrowIndicator;
class Indicator;
class InteractableObject;

class QuestManager final : public GameSingleton<QuestManager> {
  LW_COMPONENT(QuestManager, GameSingleton<QuestManager>)

 public:
  engine::Ref<ArrowIndicator> arrowIndicator;                  // the path arrows
  engine::Ref<Indicator> indicator;                            // the on-screen marker
  engine::Ref<engine::ui::Button> showHideQuestTab;            // opens and closes the panel
  engine::Ref<engine::Transform> showHideArrowRotate;          // the tab's arrow
  engine::Ref<engine::ui::HorizontalLayoutGroup> QuestLayOut;  // the panel's layout
  engine::Ref<engine::ui::Button> skipMissionButton;
  engine::Ref<engine::ui::Text> missionDescriptionText;           // the title line
  engine::Ref<engine::GameObject> completedAllMissionTextObject;  // shown once every mission is done
  engine::Ref<engine::ui::Text> moneyRewardText;                  // its parent is the money badge
  engine::Ref<engine::ui::Text> starRewardText;                   // its parent is the star badge
  engine::Ref<engine::GameObject> shitHandTutObject;              // a hand hint shown instead of the marker
  engine::Ref<engine::ui::RectTransform> content;                 // the panel, whose width the tab tweens

  static constexpr int kRatingEvery = 7;        // the rating popup is offered on reaching every seventh mission
  static constexpr int kAngerOnComplete = 5;    // the player's anger rises by this on each completion
  static constexpr float kTabSeconds = 0.5f;    // s the tab's arrow and the panel's width take
  static constexpr float kOpenWidth = 442.f;    // canvas units, the open panel
  static constexpr float kOpenSpacing = -36.f;  // canvas units, the layout while open

  static void Describe(engine::Fields<QuestManager>& f);

  // ---- State ----
  engine::NotCopied<std::unique_ptr<QuestContainer>> mainQuestContainer;  // made in Awake
  QuestContainer* Container() const { return mainQuestContainer.get().get(); }
  std::vector<engine::Ref<InteractableObject>> listInteractableObject;  // every interactable the marker can name
  bool isShowing = true;                                                // the panel is open
  int totalCompleteQuestInThisSession = 0;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Gives mission `questID` and fills the panel; no such mission shows the all-done display.
  void SetQuest(QuestContainer& container, int questID);
  // Points the marker at the first active listed object named `name`; empty hides it.
  void SetIndicator(const std::string& name, bool changeAnotherObjectSameName = false);
  void OnSpawnInteractItem(InteractableObject* item);
  void OnSkipMissionClick();
  void OnShowHideQuestClick();
  // Every step of the running mission back to the start: the first active, the others inactive.
  void ResetCurrentMission();

  // The title line's text: "Mission #n: " and the translated title.
  std::string TitleLine() const;

 private:
  engine::Routine IEWaitForInitQuest();
  void OnCompleted(const engine::quest::Quest& quest);
  void OnAllDone(int number);
  void ListSceneInteractables();

  engine::NotCopied<std::unique_ptr<engine::quest::QuestJournal>> journal_;  // the quester "Player"
  bool subscribed_ = false;
  engine::NotCopied<std::string> markedName_;  // the marker's last target, journaled when it changes
};

}  // namespace game
