/*
 * Checks two displays that draw their items from pools: praise words chosen by a value, and
 * reaction icons that rise and return. Each pool sits under the canvas with its inactive template
 * as first child, so child counts include that template. Template fields must be filled before the
 * first instance is taken.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/ui/hud/expression_ui.hpp"
#include "game/ui/hud/reaction_icon.hpp"
#include "tests/game/ui/ui_scene.hpp"

namespace {

class HudTest : public ui_test::UiSceneTest {
 protected:
  // A pool under the canvas whose template is an inactive rectangle with `T` on it.
  template <class T>
  game::ItemPoolManager* MakePool(const std::string& name, T** templateOut = nullptr) {
    engine::GameObject* poolGo = MakeRect(name + "Pool");
    auto* pool = poolGo->AddComponent<game::ItemPoolManager>();
    engine::GameObject* proto = MakeRect(name, &poolGo->transform(), {100.f, 40.f});
    proto->SetActive(false);
    T* component = proto->AddComponent<T>();
    // Hands the template back so that a test can fill its fields before any copy is made from it.
    if (templateOut) *templateOut = component;
    pool->SwitchPrefab(component);
    return pool;
  }
};

TEST_F(HudTest, PraiseWordsComeFromThePoolOfTheirValue) {
  engine::GameObject* go = MakeRect("ExpressionUI", nullptr, {10.f, 10.f});
  world.Step(ui_test::kFrameDt);  // the canvas fits the screen
  go->GetComponent<engine::ui::RectTransform>()->SetPosition({640.f, 360.f, 0.f});
  auto* words = go->AddComponent<game::ExpressionUI>();
  words->nicePool = MakePool<game::ItemPool>("Nice");
  words->perfectPool = MakePool<game::ItemPool>("Perfect");

  // 0 and 5 belong to no pool, so nothing may be spawned and each pool keeps its single child.
  words->SpawnExpression(0);
  words->SpawnExpression(5);
  EXPECT_EQ(words->nicePool->transform().childCount(), 1);  // the template alone
  EXPECT_EQ(words->perfectPool->transform().childCount(), 1);

  words->SpawnExpression(4);
  ASSERT_EQ(words->perfectPool->transform().childCount(), 2);
  // Child 0 is the template, so the word that was just spawned is child 1.
  engine::Transform* word = words->perfectPool->transform().GetChild(1);
  EXPECT_TRUE(word->gameObject().activeSelf());
  // The word is scattered around the display's own position, with the limit applied to each axis
  // separately.
  EXPECT_LE(std::abs(word->position().x - 640.f), game::ExpressionUI::kScatter);
  EXPECT_LE(std::abs(word->position().y - 360.f), game::ExpressionUI::kScatter);
}

TEST_F(HudTest, ReactionIconRisesThenGoesBackToItsPool) {
  game::ReactionIcon* proto = nullptr;
  game::ItemPoolManager* pool = MakePool<game::ReactionIcon>("Reaction", &proto);
  // Set on the template, from which the instance below gets its sprites and image.
  proto->sprite = {"haha", "wow"};
  proto->iconImage = proto->gameObject().AddComponent<engine::ui::Image>();

  auto* icon = dynamic_cast<game::ReactionIcon*>(pool->GetInstance());
  ASSERT_NE(icon, nullptr);
  auto* rect = icon->GetComponent<engine::ui::RectTransform>();
  const glm::vec2 from = rect->anchoredPosition();
  EXPECT_FLOAT_EQ(from.y, 0.f);
  EXPECT_LE(std::abs(from.x), 500.f);
  // Either sprite may be picked, so both are accepted.
  EXPECT_TRUE(icon->iconImage->sprite == "haha" || icon->iconImage->sprite == "wow");

  // After 2.1 s the icon has risen by 200 to 500 without moving sideways, and is still visible.
  Run(2.1);
  const glm::vec2 top = rect->anchoredPosition();
  EXPECT_FLOAT_EQ(top.x, from.x);
  EXPECT_GE(top.y, 200.f);
  EXPECT_LT(top.y, 500.f);
  EXPECT_TRUE(icon->gameObject().activeSelf());
  // 5.1 s after the start the icon is hidden and counted as idle, ready for the pool to hand out
  // again.
  Run(3.0);
  EXPECT_FALSE(icon->gameObject().activeSelf());
  EXPECT_EQ(pool->idleCount(), 1u);
}

}  // namespace
