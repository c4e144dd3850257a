/*
 * Runs the scene validator over the game's own scenes, which must come back without problems, and
 * over broken fixtures, which must be reported. Both tests use one fixture class that brings up a
 * test world without services. Expected texts are looked up inside the reported problems, so
 * rewording a validator message means changing the table here too.
 */
#include "tests/game/world/scene_validator.hpp"

#include <iostream>

#include <gtest/gtest.h>

#include "tests/support/test_world.hpp"

namespace {

using world_test::ValidateScene;

// The validator reads the layer names the physics install sets; it needs no services.
test_support::TestWorldOptions ValidatorOptions() {
  // The default options carry scripted services; emptying the optional makes the world start with
  // none, so tests here must not call sim() or the helpers built on it.
  test_support::TestWorldOptions options;
  options.services.reset();
  return options;
}

class SceneValidatorTest : public ::testing::Test, protected test_support::TestWorld {
 protected:
  SceneValidatorTest() : TestWorld(ValidatorOptions()) {}
};

TEST_F(SceneValidatorTest, TheShippedScenesPass) {
  int checked = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(LARKWOOD_SOURCE_ASSETS) / "scenes")) {
    // Other files in the folder are passed over and do not add to the count.
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    auto report = ValidateScene(entry.path());
    EXPECT_TRUE(report.ok()) << report.Joined();
    ++checked;
    // What waits for classes not written yet, so the list can be seen shrinking.
    std::cout << entry.path().stem().string() << ": " << report.pending.size()
              << " checks wait for classes still to come\n";
  }
  // Without a lower bound, an empty folder would run the loop zero times and pass.
  EXPECT_GE(checked, 2);
}

TEST_F(SceneValidatorTest, BrokenScenesAreCaught) {
  struct Case {
    const char* fixture;
    std::vector<const char*> expected;  // each must appear in one of the problems
  };
  // Numbers in the paths count from zero: /objects/4/components/0 is the fifth object's first
  // component. A problem may name a template instead of the fixture, as BadUnsetPool.json does
  // with templates/world/Spawner.json.
  const std::vector<Case> cases = {
      {"BadReference.json", {"/objects/4/components/0/fields/PrankIndicator", "no object or component has the id"}},
      {"BadRequiredReference.json",
       {"scenes/BadRequiredReference.json", "/objects/0/components/0/fields/lawnMower",
        "the required reference \"lawnMower\" of LawnMowerTrigger is not set"}},
      {"BadUnsetPool.json",
       {"templates/world/Spawner.json", "/components/0/fields/smokeEffectPool",
        "the required reference \"smokeEffectPool\" of Spawner is not set"}},
      {"BadUnsetAnimationDriver.json",
       {"templates/characters/Mother.json", "/components/10/fields/npcAnimation",
        "the required reference \"npcAnimation\" of Mother is not set"}},
      {"BadNamesAndPools.json",
       {"character \"Bố\" should be one object, found 2", "\"Vỏ chuối\" should be one object, found 2",
        "the template of \"balloonObjectPool\" should carry a rigid body",
        "Ti vi đôi\" carries more than one interactable object", "\"Bad shelf\": the bazooka entry should weigh 0",
        "weighs 0.000000 and could never be drawn"}},
      {"BadStringsAndSounds.json",
       {"string key \"No such key\" is missing from strings/Game.en.json",
        "string key \"No such key\" is missing from strings/Game.vi.json", "sound \"no_such_clip\" has no clip"}},
      {"BadPrankSpots.json",
       {"does not accept \"Vỏ chuối\", whose spot it is", "starts Father's prank but names Mẹ",
        "is a mission spot authored inactive"}},
      {"BadAnimators.json",
       {"\"No controller\" has an animator with no controller", "animators/None.json", "animators/Father.json /states/",
        "which models/dog.glb does not have", "models/none.glb: no such model file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    auto report = ValidateScene(test_support::SourcePath("tests/game/world/fixtures/validator") / c.fixture);
    // Not fatal, so an empty report still goes on to list each text that was expected.
    EXPECT_FALSE(report.ok());
    for (const char* want : c.expected) {
      bool seen = false;
      // One problem may satisfy several texts, and problems beyond the listed ones do not fail the
      // case.
      for (const auto& p : report.problems) seen |= p.find(want) != std::string::npos;
      EXPECT_TRUE(seen) << "expected a problem with: " << want << "\nfound:\n" << report.Joined();
    }
  }
}

}  // namespace
