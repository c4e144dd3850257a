/*
 * Loads scene and template files into a real world and checks the objects, components and
 * references that come out, or, for faulty files, the status given and that the world stayed as it
 * was. LoadScene takes a name and no world, so the fixture makes its own world current before a
 * test body runs. The probe components write their life-cycle and event calls to ProbeLog, which
 * the tests compare as one string, order included. The rewriting test makes its files in a
 * temporary folder because it must change them between two loads.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_builder.hpp"
#include "engine/data/scene_loader.hpp"
#include "tests/engine/data/probe_components.hpp"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::World;
using engine::data::LoadScene;
using probes::ProbeFastMover;
using probes::ProbeLog;
using probes::ProbeMover;
using probes::ProbePeel;
using probes::ProbeSwitch;

// Compares component by component within 0.0001, since angles pass through sines and cosines and
// do not come back exact.
bool NearInFile(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// The assets are declared before the world, so they are set up first and outlive it when the
// fixture is torn down.
struct SceneFileTest : ::testing::Test {
  probes::FixtureAssets assets;
  World world;
  SceneFileTest() { World::SetCurrent(&world); }
  // The index follows the order of the roots in the scene. at() throws when a root is absent,
  // which fails the test instead of reading past the end.
  GameObject* Root(size_t i) { return world.activeScene()->roots().at(i); }
};

TEST_F(SceneFileTest, RoundTripBuildsTheGraphWithReferencesListsRecordsTemplatesAndEvents) {
  const auto status = LoadScene("RoundTrip");
  // Asserted, not just expected: the lines below follow pointers into the loaded scene and would
  // crash on a failed load.
  ASSERT_TRUE(status.ok) << status.message;
  ASSERT_EQ(world.activeScene()->name(), "RoundTrip");
  ASSERT_EQ(world.activeScene()->roots().size(), 4u);

  GameObject* father = Root(0);
  GameObject* dog = Root(1);
  GameObject* peelA = Root(2);
  GameObject* peelB = Root(3);
  EXPECT_EQ(father->name(), "Bố");
  EXPECT_EQ(father->tag(), "NPC");
  // Looked up by name, so the test does not depend on the number the project gives the layer.
  EXPECT_EQ(father->layer(), engine::Layers::NameToLayer("NPC"));
  EXPECT_TRUE(father->isStatic());
  EXPECT_FALSE(dog->isStatic()) << "not static unless marked";
  EXPECT_TRUE(NearInFile(father->transform().localPosition(), {1, 2, 3}));
  EXPECT_TRUE(NearInFile(father->transform().localEulerAngles(), {0, 90, 0}));
  EXPECT_TRUE(NearInFile(father->transform().localScale(), {2, 2, 2}));
  ASSERT_EQ(father->transform().childCount(), 1);
  GameObject& hat = father->transform().GetChild(0)->gameObject();
  EXPECT_EQ(hat.name(), "Mũ");
  EXPECT_FALSE(hat.activeSelf());
  ASSERT_NE(hat.GetComponent<ProbeSwitch>(), nullptr);
  // Three separate switches are checked on the hat: the object is inactive, its component is
  // disabled, and the component's own field is still true. Loading must not let one spill over
  // into another.
  EXPECT_FALSE(hat.GetComponent<ProbeSwitch>()->enabled());
  EXPECT_TRUE(hat.GetComponent<ProbeSwitch>()->on);

  // Fields of the base class and of the subclass, all set before Awake.
  auto* mover = father->GetComponent<ProbeFastMover>();
  ASSERT_NE(mover, nullptr);
  // The value the probe saw when it woke. Checking speed alone would pass even if the fields were
  // filled in after Awake.
  EXPECT_FLOAT_EQ(mover->speedAtAwake, 2.5f);
  EXPECT_EQ(mover->steps, 7);
  EXPECT_EQ(mover->label, "Đi chợ");
  EXPECT_DOUBLE_EQ(mover->ratio, 0.125);
  EXPECT_EQ(mover->offset, glm::vec2(1, -1));
  EXPECT_FLOAT_EQ(mover->color.z, 0.3f);
  // Checks the rotation by what it does: a quarter turn about Y carries +Z to (sin 90°, 0, cos
  // 90°), which is +X.
  EXPECT_TRUE(NearInFile(mover->facing * glm::vec3(0, 0, 1), {1, 0, 0}));
  EXPECT_EQ(mover->mode, probes::ProbeMode::Sneak);
  EXPECT_FLOAT_EQ(mover->boost, 4.f);
  ASSERT_EQ(mover->waypoints.size(), 2u);
  EXPECT_EQ(mover->waypoints[1], glm::vec3(1, 0, 1));
  EXPECT_EQ(mover->notes, (std::vector<std::string>{"một", "hai"}));
  EXPECT_EQ(mover->stats.hp, 30);
  ASSERT_EQ(mover->stats.loot.size(), 2u);
  EXPECT_EQ(mover->stats.loot[0].item, "Vỏ chuối");
  EXPECT_EQ(mover->stats.loot[0].count, 2);
  EXPECT_EQ(mover->stats.loot[1].count, 1) << "a record element starts from its defaults";

  // References: by component id, by object id (to the object, or to its component of the
  // wanted type), and into a template instance, which resolves inside that instance only.
  EXPECT_EQ(mover->target.Get(), dog->GetComponent<ProbeSwitch>());
  EXPECT_EQ(mover->buddy.Get(), dog);
  ASSERT_EQ(peelA->transform().childCount(), 1);
  EXPECT_EQ(mover->follow.Get(), peelA->transform().GetChild(0));
  ASSERT_EQ(mover->route.size(), 3u);
  // The list holds transforms, so an id that names the dog object is resolved to the dog's
  // transform.
  EXPECT_EQ(mover->route[0].Get(), &dog->transform());
  EXPECT_EQ(mover->route[1].Get(), &hat.transform());
  // The same part of the template as follow above, but in the second instance. If the instances
  // shared their ids, both handles would land on one child.
  EXPECT_EQ(mover->route[2].Get(), peelB->transform().GetChild(0));

  // Two instances of one template: the template's values, the override on the first only, each
  // with handles to its own parts; an override's ids are those of the scene file.
  EXPECT_EQ(peelA->name(), "Vỏ chuối");
  EXPECT_EQ(peelB->name(), "Vỏ chuối cũ");
  EXPECT_EQ(peelA->tag(), "Item");
  EXPECT_EQ(peelA->layer(), engine::Layers::NameToLayer("Interactable"));
  EXPECT_FALSE(peelB->activeSelf());
  EXPECT_TRUE(NearInFile(peelA->transform().localPosition(), {5, 0, 0}));
  EXPECT_TRUE(NearInFile(peelA->transform().GetChild(0)->localPosition(), {0, 0.1f, 0}));
  auto* peelCompA = peelA->GetComponent<ProbePeel>();
  auto* peelCompB = peelB->GetComponent<ProbePeel>();
  EXPECT_FLOAT_EQ(peelCompA->slip, 9.5f);
  // The override was in place before the object woke; applied later, the probe would have seen the
  // template's 1.5 here.
  EXPECT_FLOAT_EQ(peelCompA->slipAtAwake, 9.5f);
  EXPECT_FLOAT_EQ(peelCompB->slip, 1.5f);
  // The mover lives in the scene file and not in the template, so this id can be resolved only
  // against the scene's ids.
  EXPECT_EQ(peelCompA->holder.Get(), mover);
  EXPECT_EQ(peelCompB->holder.Get(), nullptr);
  EXPECT_EQ(peelCompA->skin.Get(), peelA->transform().GetChild(0));
  EXPECT_EQ(peelCompB->skin.Get(), peelB->transform().GetChild(0));

  // Only active objects woke; the inactive instance and the inactive hat did not.
  EXPECT_EQ(ProbeLog::Joined(),
            "Bố.Awake Bố.OnEnable Chó.Awake Chó.OnEnable Vỏ chuối.Awake Vỏ chuối.OnEnable Vỏ.Awake Vỏ.OnEnable");

  // Drops the waking calls so that the next comparison holds nothing but what the event invoked.
  ProbeLog::Clear();
  // Seven calls, matching the seven entries expected below; they must run in their listed order,
  // as the log is compared as a whole.
  ASSERT_EQ(mover->onArrive.size(), 7u);
  mover->onArrive.Invoke();
  EXPECT_EQ(ProbeLog::Joined(),
            "Chó.Toggle Chó.Add(5) Chó.Say(Xin chào) Chó.Scale(0.50) Chó.SetOn(true) Chó.Point(Chó) Vỏ chuối.Slip");
  EXPECT_TRUE(world.Instantiate(*father)->isStatic()) << "a copy keeps the static mark";
}

// An included scene is built first into the including one, with ids of its own: the same id in
// both files names each file's own object.
TEST_F(SceneFileTest, IncludedScenesAreBuiltFirstIntoTheSceneWithTheirOwnIds) {
  const auto status = LoadScene("Including");
  ASSERT_TRUE(status.ok) << status.message;
  EXPECT_EQ(world.activeScene()->name(), "Including");
  ASSERT_EQ(world.activeScene()->roots().size(), 4u);
  EXPECT_EQ(Root(0)->name(), "Chó");
  EXPECT_EQ(Root(1)->name(), "Dây");
  EXPECT_EQ(Root(2)->name(), "Extra");
  EXPECT_EQ(Root(3)->name(), "Chó con");
  EXPECT_EQ(Root(1)->GetComponent<probes::ProbeLeash>()->dog.Get(), Root(0));
  // The last root comes from the including file and points at itself, while the leash above points
  // at the included dog. With one shared table of ids, one of the two would name the other file's
  // object.
  EXPECT_EQ(Root(3)->GetComponent<probes::ProbeLeash>()->dog.Get(), Root(3));
}

TEST_F(SceneFileTest, InstantiatedTemplateWakesWithItsFieldsAndOwnReferences) {
  // Gives the instances a scene to land in: the shelf is made in it, and the second instance,
  // which gets no parent, must end up there as a root.
  world.CreateScene("Main");
  GameObject* shelf = world.CreateGameObject("Kệ");
  auto first = engine::data::InstantiateTemplate("templates/Peel.json", &shelf->transform());
  auto second = engine::data::InstantiateTemplate("templates/Peel.json");
  ASSERT_TRUE(first.status.ok) << first.status.message;
  ASSERT_TRUE(second.status.ok) << second.status.message;
  EXPECT_EQ(first.root->transform().parent(), &shelf->transform());
  EXPECT_EQ(second.root->scene(), world.activeScene());
  auto* peel = first.root->GetComponent<ProbePeel>();
  EXPECT_FLOAT_EQ(peel->slipAtAwake, 1.5f);
  EXPECT_EQ(peel->skin.Get(), first.root->transform().GetChild(0));
  // Both skins are child parts of their own copy; equal handles would mean that the second copy
  // still pointed into the first.
  EXPECT_NE(peel->skin.Get(), second.root->GetComponent<ProbePeel>()->skin.Get());
  // Two is Main plus the one scene the world holds besides it, the same count as in the bad-file
  // test below. A build scene left behind would make it three.
  EXPECT_EQ(world.loadedScenes().size(), 2u) << "the build scene is gone";
  EXPECT_EQ(ProbeLog::Alive(), 4) << "two copies of two probes; the built original was freed";
}

// The files of a scene read side by side before its build are the files as they are on disk:
// a template rewritten between two loads, however deep in the chain, is read again.
TEST_F(SceneFileTest, ATemplateRewrittenBetweenLoadsIsReadAgainDownItsChain) {
  std::string made = (std::filesystem::temp_directory_path() / "larkwood-scenes-XXXXXX").string();
  // Rewrites made in place, so the folder's path may be taken from it only after this call.
  ASSERT_NE(mkdtemp(made.data()), nullptr);
  const std::filesystem::path dir = made;
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "templates");
  // The stream closes at the end of the statement, so the text is on disk before the next load. It
  // creates no folders, which is why both are made above.
  auto write = [&](const char* file, const std::string& text) { std::ofstream(dir / file) << text; };
  // The speed is spliced in without quotes and so becomes a JSON number: "2" gives {"speed": 2}.
  auto mover = [](const char* speed) {
    return std::string(R"({"name": "Bước", "components": [{"type": "ProbeMover", "fields": {"speed": )") + speed +
           "}}]}";
  };
  // Chain reaches Inner twice: through Base and Outer, three files down, and directly from its own
  // object. That is why two speeds are expected after a load.
  write("scenes/Base.json", R"({"objects": [{"template": "templates/Outer.json"}]})");
  write("scenes/Chain.json", R"({"include": ["Base"], "objects": [{"template": "templates/Inner.json"}]})");
  write("templates/Outer.json", R"({"name": "Ngoài", "children": [{"template": "templates/Inner.json"}]})");
  write("templates/Inner.json", mover("2"));
  probes::FixtureAssets chain(dir);

  // Walks the active scene anew on each call, because the second load replaces the objects found
  // after the first.
  auto speeds = [&] {
    std::vector<float> out;
    for (GameObject* root : world.activeScene()->roots())
      for (auto* m : root->GetComponentsInChildren<ProbeMover>(true)) out.push_back(m->speed);
    return out;
  };
  ASSERT_TRUE(LoadScene("Chain").ok);
  EXPECT_EQ(speeds(), (std::vector<float>{2.f, 2.f}));
  // Both speeds, 2 and 3.25, have exact float values, so the lists can be compared with plain
  // equality.
  write("templates/Inner.json", mover("3.25"));
  const auto again = LoadScene("Chain");
  ASSERT_TRUE(again.ok) << again.message;
  // Both must change. A stale copy kept for the deeper path would show up as 2 followed by 3.25.
  EXPECT_EQ(speeds(), (std::vector<float>{3.25f, 3.25f}));
  std::filesystem::remove_all(dir);
}

// One faulty scene and the status it must give. The file may differ from the scene asked for, as
// when BadTemplateField is blamed on templates/BadPeel.json; an empty path means the fault
// concerns the file as a whole.
struct BadFile {
  const char* scene;
  const char* file;  // where the fault is
  const char* path;
  const char* what;  // part of the message
};

TEST_F(SceneFileTest, BadFilesFailWholeWithFileAndPathAndCreateNothing) {
  // Paths count from zero: /objects/1/components/0/type is the type of the second object's first
  // component. For a loop, the blame falls on the file whose reference closes it, so LoopA → LoopB
  // → LoopA is reported in LoopB.
  const BadFile cases[] = {
      {"BadMissingRef", "scenes/BadMissingRef.json", "/objects/0/components/0/fields/target",
       "no object or component has the id \"ghost\" in scenes/BadMissingRef.json"},
      {"BadRefType", "scenes/BadRefType.json", "/objects/1/components/0/fields/target",
       "expected a reference to ProbeSwitch, but object \"plain\" has no ProbeSwitch"},
      {"BadWrongType", "scenes/BadWrongType.json", "/objects/0/components/0/fields/speed",
       "expected a number, got a string"},
      {"BadUnknownComponent", "scenes/BadUnknownComponent.json", "/objects/1/components/0/type",
       "unknown component type \"ProbeNope\""},
      {"BadUnknownField", "scenes/BadUnknownField.json", "/objects/0/components/0/fields/sped",
       "unknown field \"sped\" on ProbeMover"},
      {"BadSyntax", "scenes/BadSyntax.json", "", "malformed JSON at line 4, column 21"},
      {"BadLayer", "scenes/BadLayer.json", "/objects/0/layer", "unknown layer \"Lava\""},
      {"BadStatic", "scenes/BadStatic.json", "/objects/0/static", "expected true or false, got a string"},
      {"BadEventMethod", "scenes/BadEventMethod.json", "/objects/1/components/0/fields/onArrive/calls/0/method",
       "ProbeSwitch lists no method or routine \"Explode\""},
      {"BadTemplateField", "templates/BadPeel.json", "/components/0/fields/slip",
       "expected a number, got an array (template used by scenes/BadTemplateField.json /objects/1)"},
      {"BadTemplateMissing", "scenes/BadTemplateMissing.json", "/objects/0/template",
       "template \"templates/Nope.json\" not found"},
      {"BadTemplateCycle", "templates/LoopB.json", "/children/0/template",
       "template includes itself: templates/LoopA.json → templates/LoopB.json → templates/LoopA.json"},
      {"BadOverride", "scenes/BadOverride.json", "/objects/0/overrides/skin",
       "overrides set component fields, but \"skin\" names an object"},
      {"BadDuplicateId", "scenes/BadDuplicateId.json", "/objects/1/id",
       "duplicate id \"a\" (first given at /objects/0/id)"},
      {"BadRequiredRef", "scenes/BadRequiredRef.json", "/objects/2/components/0/fields/dog",
       "the required reference \"dog\" of ProbeLeash is not set"},
      {"NoSuchScene", "scenes/NoSuchScene.json", "", "file not found"},
      {"BadIncludeFault", "scenes/BadWrongType.json", "/objects/0/components/0/fields/speed",
       "expected a number, got a string (scene included by scenes/BadIncludeFault.json /include/0)"},
      {"BadIncludeMissing", "scenes/Nope.json", "", "(scene included by scenes/BadIncludeMissing.json /include/1)"},
      {"BadIncludeLoopA", "scenes/BadIncludeLoopB.json", "/include/0",
       "scene includes itself: scenes/BadIncludeLoopA.json → scenes/BadIncludeLoopB.json → "
       "scenes/BadIncludeLoopA.json"},
      {"BadIncludeClimb", "scenes/BadIncludeClimb.json", "/include/0", ".."},
  };
  // A running scene with a single live probe, there to show damage. It is shared by the whole
  // table, so something left behind by one case would also upset the counts of the next.
  world.CreateScene("Boot");
  GameObject* boot = world.CreateGameObject("Boot");
  boot->AddComponent<ProbeSwitch>();
  // Removes what the Boot probe logged on waking, so that an empty log later means that no probe
  // was woken.
  ProbeLog::Clear();
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.scene);
    const auto status = LoadScene(c.scene);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.file, c.file);
    EXPECT_EQ(status.path, c.path);
    EXPECT_NE(status.what.find(c.what), std::string::npos) << status.what;
    // The message opens with the place, then a colon: "scenes/BadLayer.json /objects/0/layer: ".
    // With no path the space goes too, giving "scenes/BadSyntax.json: ".
    EXPECT_NE(status.message.find(std::string(c.file) + (*c.path ? " " : "") + c.path + ": "), std::string::npos)
        << status.message;
    // Nothing was made, woken or left behind; the running scene is untouched.
    EXPECT_EQ(world.loadedScenes().size(), 2u);
    EXPECT_EQ(world.activeScene()->name(), "Boot");
    EXPECT_EQ(world.activeScene()->roots().size(), 1u);
    // The one probe alive is Boot's own; parts built before the fault was found must have been
    // freed.
    EXPECT_EQ(ProbeLog::Alive(), 1);
    EXPECT_EQ(ProbeLog::Joined(), "");
  }
}

}  // namespace
