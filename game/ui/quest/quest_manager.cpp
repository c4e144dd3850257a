/*
 * Joins the mission flow to the scene: the container decides when something happens, and the hooks
 * set in Awake decide what the player sees, earns and has saved. Start restores the mission number
 * and lists the interactables, a routine then gives the first mission, and Update passes frame
 * time to the container. Marker targets are names, looked up in listInteractableObject, which the
 * scene scan fills and spawn notices extend. A rewarded ad or a fly effect may finish later, so
 * their callbacks carry what they need with them.
 */
#include "game/ui/quest/quest_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/haptics/haptics.hpp"
#include "engine/quest/counters.hpp"
#include "engine/quest/message_system.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/interaction/interaction_rules.hpp"
#include "game/core/object_names.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_stat.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/fly/fly_exp.hpp"
#include "game/ui/fly/fly_money.hpp"
#include "game/ui/markers/arrow_indicator.hpp"
#include "game/ui/markers/indicator.hpp"
#include "game/ui/texts/loading_multiple_strings.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(QuestManager);

namespace {
constexpr const char* kQuestManagerMissionPrefix = "Mission #{0}: ";

// Null is accepted, so callers can pass unset references without testing them.
void QuestManagerShow(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}
engine::GameObject* QuestManagerObjectOf(engine::Component* c) { return c ? &c->gameObject() : nullptr; }
engine::GameObject* QuestManagerParentOf(engine::Component* c) {
  engine::Transform* parent = c ? c->transform().parent() : nullptr;
  return parent ? &parent->gameObject() : nullptr;
}
// The quest message's text before the first colon and the rest, as the message system gets them.
std::pair<std::string, std::string> QuestManagerSplit(std::string_view text) {
  // Text that does not parse becomes the message whole, with an empty parameter.
  const std::optional<QuestMessage> m = ParseQuestMessage(text);
  return m ? std::pair{m->message, m->parameter} : std::pair{std::string(text), std::string()};
}
}  // namespace

void QuestManager::Describe(engine::Fields<QuestManager>& f) {
  f("arrowIndicator", &QuestManager::arrowIndicator)("indicator", &QuestManager::indicator)(
      "showHideQuestTab", &QuestManager::showHideQuestTab)("showHideArrowRotate", &QuestManager::showHideArrowRotate)(
      "QuestLayOut", &QuestManager::QuestLayOut)("skipMissionButton", &QuestManager::skipMissionButton)(
      "missionDescriptionText", &QuestManager::missionDescriptionText)("completedAllMissionTextObject",
                                                                       &QuestManager::completedAllMissionTextObject)(
      "moneyRewardText", &QuestManager::moneyRewardText)("starRewardText", &QuestManager::starRewardText)(
      "shitHandTutObject", &QuestManager::shitHandTutObject)("content", &QuestManager::content);
}

void QuestManager::Awake() {
  Super::Awake();
  engine::World& world = gameObject().world();
  const engine::quest::QuestEnv env{&engine::quest::Messages(world), &engine::quest::Counters(world), nullptr};
  QuestContainer::Hooks hooks;
  hooks.pointAt = [this](const std::string& target) { SetIndicator(target); };
  hooks.completed = [this](const engine::quest::Quest& quest) { OnCompleted(quest); };
  // The container calls this when it moves on after a success, not for the first mission given, so
  // the count holds this session's completions. The saved number is that of the mission about to
  // start, which is where the next session resumes.
  hooks.numberChanged = [this](int number) {
    ++totalCompleteQuestInThisSession;
    Prefs::SAVE_MAIN_QUEST_ID(number);
    FirebaseLog::TryLogEvent(StringConst::FB_START_MISSION(number));
  };
  hooks.skipButton = [this](bool visible) { QuestManagerShow(QuestManagerObjectOf(skipMissionButton.Get()), visible); };
  hooks.allDone = [this](int number) { OnAllDone(number); };
  hooks.giving = [this](int number) {
    // Number 14 passes since 14 % 7 is 0, while 0 is kept out by the first test. A session that
    // merely resumes at mission 7 has completed nothing yet, so it does not ask.
    if (number >= kRatingEvery && number % kRatingEvery == 0 && !Prefs::SAVE_RATE() &&
        totalCompleteQuestInThisSession >= 1)
      if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::Rate, true);
  };
  hooks.given = [this](const engine::quest::Quest& q, int number) {
    engine::Log().info("mission {} started: {}", number, q.titleKey);
    QuestManagerShow(completedAllMissionTextObject.Get(), false);
    QuestManagerShow(QuestManagerObjectOf(missionDescriptionText.Get()), true);
    // The container has set its quest and ID before this hook runs, so TitleLine can read both
    // when there is no string loader.
    if (engine::ui::Text* title = missionDescriptionText.Get()) {
      if (LoadingMultipleStrings* strings = LoadingMultipleStrings::Instance())
        strings->GetTranslatedString(title, q.titleKey, kQuestManagerMissionPrefix, number);
      else
        title->SetText(TitleLine());
    }
    if (engine::ui::Text* money = moneyRewardText.Get()) money->SetText(std::to_string(q.reward()));
    if (engine::ui::Text* star = starRewardText.Get()) star->SetText(std::to_string(q.xp()));
    QuestManagerShow(QuestManagerParentOf(moneyRewardText.Get()), true);
    QuestManagerShow(QuestManagerParentOf(starRewardText.Get()), true);
  };
  // Made before the container, which keeps a reference to the journal.
  journal_ = std::make_unique<engine::quest::QuestJournal>("Player");
  mainQuestContainer = std::make_unique<QuestContainer>(env, **journal_, std::move(hooks));
}

void QuestManager::OnEnable() {
  Super::OnEnable();
  const auto [message, parameter] = QuestManagerSplit(QuestText::kPlacedOnMissionSpot);
  engine::quest::Messages(gameObject().world())
      .AddListener(*this, message, parameter, [this](const engine::quest::MessageArgs&) {
        // Runs the name lookup again for the first active step, because its result depends on
        // which objects are active at this moment.
        if (!Container()) return;
        for (engine::quest::QuestNode* node : Container()->listQuestNode)
          if (node->state() == engine::quest::NodeState::Active) {
            SetIndicator(node->target);
            return;
          }
      });
}

void QuestManager::Start() {
  Super::Start();
  ListSceneInteractables();
  // Set before the routine starts, since the routine takes the first mission's number from the
  // container.
  Container()->ID = Prefs::SAVE_MAIN_QUEST_ID();
  if (engine::ui::Button* tab = showHideQuestTab.Get())
    tab->onClick.AddListener(this, [this] { OnShowHideQuestClick(); });
  if (engine::ui::Button* skip = skipMissionButton.Get())
    skip->onClick.AddListener(this, [this] { OnSkipMissionClick(); });
  if (Observer* bus = Observer::Instance()) {
    // The flag records that the observer was added, so OnDestroy removes it only in that case.
    bus->AddObserver(ObserverKey::SpawnInteractItem, this, &QuestManager::OnSpawnInteractItem);
    subscribed_ = true;
  }
  StartRoutine(IEWaitForInitQuest());
}

void QuestManager::ListSceneInteractables() {
  gameObject().world().ForEachObject([this](engine::GameObject& go) {
    // Objects inactive at this moment are left out; OnSpawnInteractItem can add them later.
    if (!go.activeInHierarchy()) return;
    if (InteractableObject* item = go.GetComponent<InteractableObject>()) listInteractableObject.emplace_back(item);
  });
}

// Lets two frames end before giving the mission, so its hooks do not run inside Start, when other
// objects of the scene may not have started yet.
engine::Routine QuestManager::IEWaitForInitQuest() {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  SetQuest(*Container(), Container()->ID);
  if (!Prefs::SAVE_SHOW_TUT()) {
    // Saved before the interface is looked up, so this branch is taken once per save, even if no
    // UIManager exists to open the letter.
    Prefs::SAVE_SHOW_TUT(true);
    if (UIManager* ui = UIManager::Instance()) {
      ui->ToggleGamePlayUI(false);
      ui->ToggleTopUI(false);
      ui->ToggleUI(UIType::Letter, true);
    }
  }
}

void QuestManager::Update() {
  if (QuestContainer* c = Container()) c->Tick(gameObject().world().time().deltaTime);
}

void QuestManager::OnDestroy() {
  engine::quest::Messages(gameObject().world()).RemoveListeners(*this);
  if (subscribed_)
    if (Observer* bus = Observer::InstanceIfAlive())
      bus->RemoveObserver(ObserverKey::SpawnInteractItem, this, &QuestManager::OnSpawnInteractItem);
  subscribed_ = false;
  // Members are destroyed in reverse order of declaration, which would drop journal_ before the
  // container that refers to it. Clearing the container here keeps it from outliving the journal.
  mainQuestContainer = nullptr;
  Super::OnDestroy();
}

void QuestManager::SetQuest(QuestContainer& container, int questID) { container.SetQuest(questID); }

// Without a running quest the line is empty. Prefix and title are translated separately and the
// number goes in last, so the prefix is looked up with its {0} still in place: mission 3 gives
// "Mission #3: " and then the title. Without a string loader the untranslated prefix and title key
// are used.
std::string QuestManager::TitleLine() const {
  const engine::quest::Quest* q = Container() ? Container()->quest : nullptr;
  if (!q) return {};
  LoadingMultipleStrings* strings = LoadingMultipleStrings::InstanceIfAlive();
  const std::string prefix =
      strings ? strings->GetTranslatedString(kQuestManagerMissionPrefix) : kQuestManagerMissionPrefix;
  const std::string title = strings ? strings->GetTranslatedString(q->titleKey) : q->titleKey;
  return LoadingMultipleStrings::ReplaceNumber(prefix + title, Container()->ID);
}

// The given hook shows the title and badges again and hides the all-done text if a mission is
// given after this.
void QuestManager::OnAllDone(int number) {
  engine::Log().info("missions: all done, no mission {}", number);
  QuestManagerShow(completedAllMissionTextObject.Get(), true);
  QuestManagerShow(QuestManagerObjectOf(missionDescriptionText.Get()), false);
  QuestManagerShow(QuestManagerObjectOf(skipMissionButton.Get()), false);
  QuestManagerShow(QuestManagerParentOf(moneyRewardText.Get()), false);
  QuestManagerShow(QuestManagerParentOf(starRewardText.Get()), false);
}

void QuestManager::OnCompleted(const engine::quest::Quest& quest) {
  // Still the finished mission's number, since the container moves on later, in Tick.
  const int number = Container()->ID;
  const int reward = quest.reward(), xp = quest.xp();
  engine::Log().info("mission {} complete: {} money, {} xp", number, reward, xp);
  SoundManager* sound = SoundManager::Instance();
  if (sound) sound->PlaySoundFx(StringConst::SOUND_STEP_COMPLETE);
  // The amount is copied because the quest may be gone when a fly effect finishes. The balance is
  // read at payment time, so changes made meanwhile are kept: 100 money, 30 spent during the
  // flight and a reward of 50 leave 120.
  auto payMoney = [reward] { Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() + reward); };
  auto payXp = [xp] { Prefs::SAVE_XP(Prefs::SAVE_XP() + xp); };
  FlyMoney* flyMoney = FlyMoney::Instance();
  // The effect needs a text to start from. Without it, or without the effect itself, the reward is
  // paid at once, so a missing display costs the player nothing.
  if (engine::ui::Text* from = moneyRewardText.Get(); flyMoney && from)
    flyMoney->DoFlyMoney(&from->transform(), false, reward, payMoney);
  else
    payMoney();
  FlyExp* flyExp = FlyExp::Instance();
  if (engine::ui::Text* from = starRewardText.Get(); flyExp && from)
    flyExp->DoFlyMoney(&from->transform(), false, xp, payXp);
  else
    payXp();
  FirebaseLog::TryLogEvent(StringConst::FB_COMPLETE_MISSION(number));
  if (sound) sound->PlayHaptic(engine::haptics::Preset::LightImpact);
  if (Player* player = ScenePlayer())
    if (PlayerStat* stat = player->playerStat.Get()) stat->angry(stat->angry() + kAngerOnComplete);
}

// Handles three cases: an empty name clears the marker, hand hint and arrows; the hand hint's name
// shows the hand in place of the marker; any other name is searched for among the listed
// interactables.
void QuestManager::SetIndicator(const std::string& name, bool /*changeAnotherObjectSameName*/) {
  Indicator* marker = indicator.Get();
  ArrowIndicator* arrows = arrowIndicator.Get();
  if (name.empty()) {
    // Forgetting the last target lets the next one be logged even if it has the same name.
    markedName_ = std::string();
    if (marker) marker->SetTarget(nullptr);
    QuestManagerShow(shitHandTutObject.Get(), false);
    if (arrows) arrows->StopIndicator();
    return;
  }
  // This also goes out when the current step is pointed at again, so observers cannot take it as
  // proof of a new step.
  if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::ChangeQuestNode, Container());
  if (name == ObjectName::HandHintTarget) {
    QuestManagerShow(shitHandTutObject.Get(), true);
    if (marker) marker->SetTarget(nullptr);
    return;
  }
  QuestManagerShow(shitHandTutObject.Get(), false);
  InteractableObject* found = nullptr;
  for (const auto& ref : listInteractableObject) {
    InteractableObject* item = ref.Get();
    // A listed object may have been destroyed or switched off since it was added, so both are
    // tested here; the first match in list order wins.
    if (item && item->gameObject().activeInHierarchy() && item->gameObject().name() == name) {
      found = item;
      break;
    }
  }
  // With no match the marker is cleared rather than left on the previous step's object.
  if (marker) marker->SetTarget(found ? &found->transform() : nullptr);
  // The text differs between found and not found, so a target that appears or disappears under the
  // same name is logged, while repeats are not.
  const std::string marked = found ? name : "hidden, no active " + name;
  if (marked != *markedName_) engine::Log().info("mission marker: {}", marked);
  markedName_ = marked;
  if (!arrows) return;
  if (found && Prefs::SAVE_MAIN_QUEST_ID() == 1 && name == ObjectName::TutorialPen) {
    arrows->SetTarget(&found->transform());
    arrows->StartIndicator();
  } else {
    arrows->StopIndicator();
  }
}

void QuestManager::OnSpawnInteractItem(InteractableObject* item) {
  if (!item) return;
  // The scene scan may already have listed this item; the check keeps each object in the list
  // once.
  for (const auto& ref : listInteractableObject)
    if (ref.Get() == item) return;
  listInteractableObject.emplace_back(item);
}

void QuestManager::OnSkipMissionClick() {
  SoundManager::TryClick();
  if (!Container() || !Container()->quest || Container()->completing()) return;
  if (!ManagerAds::ins) {
    engine::Log().error("mission skip: refused, no ad manager to show a rewarded ad");
    return;
  }
  const int number = Container()->ID;
  // The ad's answer can arrive after this object is destroyed, hence the reference looked up again
  // in place of a raw `this`.
  ManagerAds::ins->ShowRewarded([self = engine::Ref<QuestManager>(this), number](bool earned) {
    QuestManager* m = self.Get();
    // The number must still match: if mission 4 ends during the ad and 5 is running, the reward
    // for 4 does not skip 5.
    if (!earned || !m || !m->Container() || m->Container()->ID != number) return;
    engine::Log().info("mission {} skipped through a rewarded ad", number);
    FirebaseLog::TryLogEvent(StringConst::FB_REWARD_SKIP_(number));
    m->Container()->Skip();
    if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::SkipMission, number);
  });
}

void QuestManager::OnShowHideQuestClick() {
  SoundManager::TryClick();
  engine::ui::Button* tab = showHideQuestTab.Get();
  // Locked until `done` runs, so a second click cannot flip isShowing while the panel is still
  // moving.
  if (tab) tab->interactable = false;
  auto done = [self = engine::Ref<QuestManager>(this)](bool closed) {
    QuestManager* m = self.Get();
    if (!m) return;
    if (engine::ui::Button* t = m->showHideQuestTab.Get()) t->interactable = true;
    if (!closed) return;
    // On closing, the contents are hidden only once the width has reached zero, so the panel is
    // seen to shrink.
    QuestManagerShow(QuestManagerObjectOf(m->skipMissionButton.Get()), false);
    QuestManagerShow(QuestManagerObjectOf(m->content.Get()), false);
  };
  // Read before the flip: an open panel is the one about to close.
  const bool closing = isShowing;
  isShowing = !isShowing;
  if (engine::ui::HorizontalLayoutGroup* layout = QuestLayOut.Get()) layout->spacing = closing ? 0.f : kOpenSpacing;
  if (engine::Transform* arrow = showHideArrowRotate.Get())
    engine::tween::LocalRotate(*arrow, glm::vec3(0.f, 0.f, closing ? 180.f : 0.f), kTabSeconds);
  if (!closing) {
    QuestManagerShow(QuestManagerObjectOf(content.Get()), true);
    // Stays hidden during the wait after a success and when no mission is left, matching the cases
    // OnSkipMissionClick turns away.
    const bool running = Container() && Container()->quest && !Container()->completing();
    QuestManagerShow(QuestManagerObjectOf(skipMissionButton.Get()), running);
  }
  engine::ui::RectTransform* panel = content.Get();
  // No tween will run without a panel, so `done` is called directly; otherwise the tab button
  // would stay locked.
  if (!panel) {
    done(closing);
    return;
  }
  const glm::vec2 size = panel->sizeDelta();
  // Only the width moves, between 0 and 442; the height read above is passed back unchanged.
  engine::tween::To<glm::vec2>(*panel, &engine::ui::RectTransform::sizeDelta, &engine::ui::RectTransform::SetSizeDelta,
                               glm::vec2(closing ? 0.f : kOpenWidth, size.y), kTabSeconds)
      .OnComplete([done, closing] { done(closing); });
}

void QuestManager::ResetCurrentMission() {
  if (!Container()) return;
  bool first = true;
  for (engine::quest::QuestNode* node : Container()->listQuestNode) {
    // Conditions are cleared before the state is set, so a step does not become active with its
    // old progress. With three steps the states end as active, inactive, inactive. The container's
    // listener sees these changes too and points the marker at a step that turns active.
    node->conds.Reset();
    node->SetState(first ? engine::quest::NodeState::Active : engine::quest::NodeState::Inactive);
    first = false;
  }
}

}  // namespace game
