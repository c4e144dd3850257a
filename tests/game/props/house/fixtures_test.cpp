// The light switch and the huh cat as shipped: each use answers on the switch's lever or the cat.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "game/props/house/light_switch.hpp"
#include "game/props/toys/huh_cat.hpp"
#include "tests/support/prop_world.hpp"

namespace {

class FixturesTest : public ::testing::Test, protected test_support::PropWorld {};

TEST_F(FixturesTest, TheLightSwitchFlipsItsLeverOnEachUse) {
  auto* light = LoadProp<game::LightSwitch>("props/house/LightSwitch.json");
  ASSERT_NE(light, nullptr);
  StepFrames(1);
  ASSERT_TRUE(light->IsOpening) << "on at the start";
  EXPECT_NE(light->openRotation, light->closeRotation) << "the lever moves";
  // The switch starts on, so the first use turns it off.
  for (const bool on : {false, true, false}) {
    light->Use();
    EXPECT_EQ(light->IsOpening, on);
    const glm::vec3 euler = light->transform().localEulerAngles();
    const glm::vec3 want = on ? light->openRotation : light->closeRotation;
    // Compared as quaternions, since different Euler angles can describe one rotation. A
    // quaternion and its negative are the same rotation too, hence the absolute value: 1 means
    // equal.
    EXPECT_NEAR(std::abs(glm::dot(glm::quat(glm::radians(euler)), glm::quat(glm::radians(want)))), 1.f, 1e-4f);
  }
}

TEST_F(FixturesTest, TheHuhCatPopsUpForHalfASecond) {
  auto* cat = LoadProp<game::HuhCat>("props/house/HuhCat.json");
  ASSERT_NE(cat, nullptr);
  StepFrames(1);
  engine::GameObject& huh = *cat->huhCatObject.Get();
  ASSERT_FALSE(huh.activeSelf());
  cat->Use();
  StepFrames(1);
  EXPECT_TRUE(huh.activeSelf());
  StepSeconds(0.3);
  cat->Use();  // a second use starts the half second again
  // Now 0.7 s after the first use but 0.4 s after the second, so the cat shows only if the second
  // use restarted the time. The next 0.2 s bring it to 0.6 s, past the half second.
  StepSeconds(0.4);
  EXPECT_TRUE(huh.activeSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(huh.activeSelf());
}

}  // namespace
