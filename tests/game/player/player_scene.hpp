/*
 * Builds a player HUD by hand for tests, so that a test can drive a real PlayerStat and read back
 * what it shows, plays and raises. The fixture's constructor starts the sound journal, but popups
 * and statistics exist only once a test calls MakeStat. After that a test acts on `stat` and looks
 * at the texts and images wired to it, at Count for sounds, or at a counter obtained from Watch
 * before the action.
 */
#pragma once
// The player's statistics and body in the interface test scene: the popup manager with every
// popup, the player's numbers with the display they drive, and a journal of the sounds played.
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/observer.hpp"
#include "game/player/player_stat.hpp"
#include "game/ui/popups/popups.hpp"
#include "tests/game/ui/ui_scene.hpp"

namespace player_test {

// Counts the raises of a topic.
class TopicCounter final : public engine::Component {
  LW_COMPONENT(TopicCounter, engine::Component)
 public:
  // Watch hands out the address of this field, so a test sees new raises without asking again.
  int count = 0;
  void Raised() { ++count; }
};

class PlayerSceneTest : public ui_test::UiSceneTest {
 protected:
  PlayerSceneTest() {
    // Registered in the constructor, so sounds played while MakeStat builds the scene are in the
    // journal too.
    engine::audio::AudioSystem::Of(world).AddPlayListener(
        [this](const engine::audio::PlayEvent& e) { sounds.emplace_back(e.clip); });
  }

  // The statistics with every display reference; its first frame has run. A second call
  // replaces the first statistics and keeps the popups.
  game::PlayerStat* MakeStat() {
    // Only the first call finds `ui` null, so the popups are wired once and the titles are not
    // created again.
    if (!ui) {
      MakeUIManager();
      for (game::PopupSkillUp* card : {ui->popupFishingSkill.Get(), ui->popupBoxingSkill.Get(),
                                       ui->popupIntellectSkill.Get()}) {
        card->skillRankText = MakeText("Rank", &card->gameObject());
        card->valueFromText = MakeText("From", &card->gameObject());
        card->valueToText = MakeText("To", &card->gameObject());
        card->maxRankObject = MakeRect("MaxRank", &card->transform(), {10.f, 10.f});
      }
      game::PopupCompleteMinigame* progress = ui->popupCompleteMinigame.Get();
      progress->currentRankText = MakeText("Rank", &progress->gameObject());
      progress->xpLeftToRankText = MakeText("Left", &progress->gameObject());
      progress->xpProcessText = MakeText("Process", &progress->gameObject());
      progress->fill = MakeRect("Fill", &progress->transform(), {10.f, 10.f})->AddComponent<engine::ui::Image>();
      // Goes through the addresses of the fixture's own pointers, so each new title is also kept
      // where a test can check which one is active.
      for (engine::GameObject** title : {&fishingTitle, &boxingTitle, &pianoTitle}) {
        *title = MakeRect("Title", &progress->transform(), {10.f, 10.f});
        (*title)->SetActive(false);
      }
      progress->fishingTitle = fishingTitle;
      progress->boxingTitle = boxingTitle;
      progress->pianoTitle = pianoTitle;
    }
    // The old HUD goes first and a frame runs before the new one is built, so that frame's work
    // never meets two statistics. Pointers a test kept to the old `stat` must not be used
    // afterwards.
    if (stat) {
      world.Destroy(&stat->gameObject());
      StepFrames(1);
    }
    engine::GameObject* hud = MakeRect("Stat");
    // No frame runs between adding the component and the StepFrames at the end, so its first frame
    // finds the references below already set.
    stat = hud->AddComponent<game::PlayerStat>();
    stat->levelImage = MakeRect("LevelBar", &hud->transform(), {100.f, 10.f})->AddComponent<engine::ui::Image>();
    stat->playerHealthProcess = MakeRect("HP", &hud->transform(), {100.f, 10.f})->AddComponent<engine::ui::Image>();
    stat->angryFillImage = MakeRect("Angry", &hud->transform(), {100.f, 10.f})->AddComponent<engine::ui::Image>();
    stat->angryText = MakeText("AngryText", hud);
    stat->levelText = MakeText("LevelText", hud);
    stat->moneyText = MakeText("MoneyText", hud);
    stat->dameText = MakeText("DameText", hud);
    stat->iqText = MakeText("IQText", hud);
    stat->healByTimeText = MakeText("HealByTime", hud);
    stat->healTimeText = MakeText("HealTime", hud);
    stat->angryBarObject = MakeRect("AngryBar", &hud->transform(), {10.f, 10.f});
    stat->healthEffectGO = MakeRect("HealMarker", &hud->transform(), {10.f, 10.f});
    stat->healthEffectGO->SetActive(false);
    engine::GameObject* button = MakeRect("TransformButton", &hud->transform(), {10.f, 10.f});
    stat->transformButton = button->AddComponent<engine::ui::Button>();
    button->SetActive(false);
    engine::GameObject* heart = MakeRect("HeartButton", &hud->transform(), {10.f, 10.f});
    stat->AddHeartButton = heart->AddComponent<engine::ui::Button>();
    // The bound is inclusive: a kMaxRank of 3 would give State0 to State3, four entries, with the
    // index in listStateGO equal to the rank.
    for (int rank = 0; rank <= game::PlayerStat::kMaxRank; ++rank) {
      engine::GameObject* state = MakeRect("State" + std::to_string(rank), &hud->transform(), {10.f, 10.f});
      state->SetActive(false);
      stat->listStateGO.emplace_back(state);
    }
    StepFrames(1);
    return stat;
  }

  engine::ui::Text* MakeText(const std::string& name, engine::GameObject* parent) {
    return MakeRect(name, &parent->transform(), {100.f, 20.f})->AddComponent<engine::ui::Text>();
  }

  // Matches the whole clip name and counts from the fixture's construction, so a test interested
  // in one action compares the count before and after it.
  int Count(const std::string& sound) const {
    int n = 0;
    for (const std::string& s : sounds) n += s == sound ? 1 : 0;
    return n;
  }

  // How many times `topic` was raised from now on.
  template <class P>
  int* Watch(game::Topic<P> topic) {
    // Each call makes its own object and counter, so two watches on one topic count separately,
    // each from zero. The returned pointer points into that component and is valid only while the
    // object lives.
    engine::GameObject* go = world.CreateGameObject("Watch");
    auto* counter = go->AddComponent<TopicCounter>();
    game::Observer::Instance()->AddObserver(topic, counter, &TopicCounter::Raised);
    return &counter->count;
  }

  // Null until the first MakeStat, which also uses it to tell whether there is an earlier HUD to
  // destroy.
  game::PlayerStat* stat = nullptr;
  engine::GameObject *fishingTitle = nullptr, *boxingTitle = nullptr, *pianoTitle = nullptr;
  // In order of playing, with repeats kept.
  std::vector<std::string> sounds;
};

}  // namespace player_test
