/*
 * Checks how a locked prop shows what it still needs: a text request for one unmet requirement,
 * grey materials, and a listener on the topic of that requirement. BadgedProp writes the saved
 * values, builds the prop while it is inactive, activates it and steps six frames, so a test body
 * starts with the request already made. From there the tests write saved values again, which reach
 * the prop through the observer, and read back the badge, the colours and the listener counts.
 */
#include <gtest/gtest.h>

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/text.hpp"
#include "game/core/observer.hpp"
#include "game/core/prefs.hpp"
#include "game/ui/texts/loading_multiple_strings.hpp"
#include "tests/game/core/interaction/interact_scene.hpp"

namespace {

using engine::render::Material;
using engine::render::MeshRenderer;
using game::InteractableObject;
using game::LoadingMultipleStrings;
using game::Observer;
using game::Prefs;
namespace Key = game::ObserverKey;

constexpr float kGrey = 100.f / 255.f;

// Write stores the defaults as well, so a value saved by an earlier case cannot decide the outcome
// of the next one.
struct Saved {
  int mission = 1, level = 1, maxHP = 0, dame = 0, iq = 0;
  void Write() const {
    Prefs::SAVE_MAIN_QUEST_ID(mission);
    Prefs::SAVE_LEVEL(level);
    Prefs::SAVE_MAX_HP(maxHP);
    Prefs::SAVE_DAME(dame);
    Prefs::SAVE_IQ(iq);
  }
};

// A field left at 0 asks for nothing: the saved values used here are never below it.
struct Needs {
  int mission = 0, level = 0, hp = 0, dame = 0, iq = 0;
};

// A prop with a badge, two tinted materials on the prop and one on a hidden child.
struct BadgedProp {
  interact_test::InteractWorld w;
  InteractableObject* prop = nullptr;
  engine::GameObject* badge = nullptr;
  engine::ui::Text* label = nullptr;
  MeshRenderer* body = nullptr;
  MeshRenderer* lid = nullptr;
  const glm::vec4 red{0.9f, 0.1f, 0.1f, 1.f}, blue{0.1f, 0.2f, 0.8f, 0.5f}, green{0.2f, 0.7f, 0.3f, 1.f};

  // The saved values must be in place before the prop's first frame, because the requirement to
  // show is picked from them while these frames run.
  BadgedProp(Saved saved, Needs needs, bool withLabel = true) {
    saved.Write();
    engine::GameObject* go = w.world.CreateGameObject("Máy giặt");
    go->SetActive(false);  // set up before its first frame, as a scene file would
    body = go->AddComponent<MeshRenderer>();
    body->SetSharedMaterials({Tinted("Vỏ", red), Tinted("Cửa", blue)});
    engine::GameObject* child = w.world.CreateGameObject("Nắp", &go->transform());
    lid = child->AddComponent<MeshRenderer>();
    lid->SetSharedMaterials({Tinted("Nắp", green)});
    // Hidden on purpose: the tests expect grey and the restored colour here too, so the tinting
    // has to reach inactive children.
    child->SetActive(false);
    badge = w.world.CreateGameObject("Huy hiệu", &go->transform());
    label = w.world.CreateGameObject("Chữ", &badge->transform())->AddComponent<engine::ui::Text>();
    prop = go->AddComponent<InteractableObject>();
    prop->unlockedWhenReachMission = needs.mission;
    prop->unlockLevel = needs.level;
    prop->unlockWhenReachHPLevel = needs.hp;
    prop->unlockWhenReachDameLevel = needs.dame;
    prop->unlockWhenReachIntellectLevel = needs.iq;
    // The label is the prop's only link to the badge set here. On unlock the tests expect its
    // parent object, the badge, to be hidden.
    if (withLabel) prop->requirementText = label;
    go->SetActive(true);
    w.StepFrames(1);  // the first-frame step
    w.StepFrames(5);  // the string table arrives and the label is filled
  }
  static std::shared_ptr<Material> Tinted(const char* name, glm::vec4 c) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
  }
  // Reads the renderers' own materials rather than the shared ones, in a fixed order: the two on
  // the body, then the lid. Untouched, that gives red, blue, green.
  std::vector<glm::vec4> Colors() {
    std::vector<glm::vec4> out;
    for (MeshRenderer* r : {body, lid})
      for (const auto& m : r->materials()) out.push_back(m->color());
    return out;
  }
  const game::TranslatedString* Request() { return LoadingMultipleStrings::Instance()->RequestFor(label); }
  size_t Listening(const char* topic) { return Observer::Instance()->ListenerCount(topic); }
};

TEST(RequirementDisplayTest, ShowsTheFirstUnmetRequirementInBadgeOrder) {
  struct Case {
    const char* what;
    Saved saved;
    Needs needs;
    const char* key;  // nullptr: nothing shown
    int number;
    const char* topic;
  };
  // In the first row the saved mission 4 covers the needed 3, but level 2 is below 5, so the level
  // text with 5 is expected. In the second, mission 4 is below 6 and hides the equally unmet
  // level. A value equal to the need counts as met, as the row of fives shows.
  const Case cases[] = {
      {"mission met, level not", {4, 2}, {3, 5}, "Unlock at level {0}", 5, Key::LevelChange.name},
      {"mission before level", {4, 2}, {6, 5}, "Unlock at mission {0}", 6, Key::QuestChange.name},
      {"health met, strength not", {1, 1, 2, 1}, {0, 0, 2, 3}, "Unlock When Reach DMG Level {0}", 3, Key::DameChange.name},
      {"health before strength", {1, 1, 1, 1}, {0, 0, 2, 3}, "Unlock When Reach HP Level {0}", 2, Key::MaxHPChange.name},
      {"intellect alone", {1, 1, 0, 0, 0}, {0, 0, 0, 0, 4}, "Unlock When Reach Intellect Level {0}", 4, Key::IQChange.name},
      {"everything met", {5, 5, 5, 5, 5}, {5, 5, 5, 5, 5}, nullptr, 0, nullptr},
      {"nothing asked", {1, 1}, {}, nullptr, 0, nullptr},
  };
  const char* allTopics[] = {Key::QuestChange.name, Key::LevelChange.name, Key::MaxHPChange.name, Key::DameChange.name, Key::IQChange.name};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each row and destroyed before the next, so listeners from one row do not add
    // to the counts of another.
    BadgedProp p(c.saved, c.needs);
    if (!c.key) {
      EXPECT_EQ(p.Request(), nullptr);
      EXPECT_EQ(p.Colors(), (std::vector<glm::vec4>{p.red, p.blue, p.green}));  // no SetColor at all
    } else {
      ASSERT_NE(p.Request(), nullptr);
      EXPECT_EQ(p.Request()->key, c.key);
      EXPECT_EQ(p.Request()->replaceNumeric, c.number);
      EXPECT_EQ(p.Request()->addtional, "");
      // Grey replaces alpha as well: the blue door goes from 0.5 to 1, so a restore has to bring
      // back the whole colour.
      for (glm::vec4 color : p.Colors()) EXPECT_EQ(color, glm::vec4(kGrey, kGrey, kGrey, 1.f));
    }
    // A null c.topic stops the && before the string comparison, so a row that shows nothing
    // expects 0 on all five topics.
    for (const char* topic : allTopics)
      EXPECT_EQ(p.Listening(topic), c.topic && std::string(topic) == c.topic ? 1u : 0u) << topic;
  }
}

// Level 1 is below the needed 5, yet without a label the prop neither turns grey nor subscribes.
TEST(RequirementDisplayTest, WithoutALabelNothingIsShownOrHeard) {
  BadgedProp p({1, 1}, {0, 5}, false);
  EXPECT_EQ(p.Request(), nullptr);
  EXPECT_EQ(p.Listening(Key::LevelChange.name), 0u);
  EXPECT_EQ(p.Colors()[0], p.red);
}

TEST(RequirementDisplayTest, ReachingTheRequirementUnlocksWithTheAuthoredColours) {
  BadgedProp p({4, 2}, {3, 5});
  EXPECT_EQ(p.label->text, "Unlock at level 5");
  // 4 is still below 5: the listener is called, but badge and grey must stay.
  Prefs::SAVE_LEVEL(4);
  EXPECT_TRUE(p.badge->activeSelf());
  EXPECT_EQ(p.Colors()[0], glm::vec4(kGrey, kGrey, kGrey, 1.f));

  Prefs::SAVE_LEVEL(5);
  EXPECT_FALSE(p.badge->activeSelf());
  EXPECT_EQ(p.Colors(), (std::vector<glm::vec4>{p.red, p.blue, p.green}));
  EXPECT_EQ(p.body->sharedMaterials()[0]->color(), p.red);  // the shared material was never painted
  EXPECT_EQ(p.Listening(Key::LevelChange.name), 1u);             // the listener stays after the unlock

  Prefs::SAVE_LEVEL(6);  // heard again: nothing left to restore
  EXPECT_EQ(p.Colors()[0], p.red);
}

TEST(RequirementDisplayTest, OnlyTheShownRequirementUnlocksTheBadge) {
  BadgedProp p({1, 1}, {0, 3, 0, 0, 2});  // level 3 shown, intellect 2 also unmet
  // This meets the intellect need, but the prop listens only to the level topic, so nothing
  // changes yet.
  Prefs::SAVE_IQ(2);
  EXPECT_TRUE(p.badge->activeSelf());
  Prefs::SAVE_LEVEL(3);
  EXPECT_FALSE(p.badge->activeSelf());
}

TEST(RequirementDisplayTest, DestroyingTheObjectRemovesItsListener) {
  BadgedProp p({4, 2}, {3, 5});
  ASSERT_EQ(p.Listening(Key::LevelChange.name), 1u);
  p.w.world.Destroy(&p.prop->gameObject());
  // Destruction is carried out during the step, so the count is read after it.
  p.w.StepFrames(1);
  EXPECT_EQ(p.Listening(Key::LevelChange.name), 0u);
  Prefs::SAVE_LEVEL(9);  // nobody is called
}

}  // namespace
