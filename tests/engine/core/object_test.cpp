/*
 * Pins down what callers may rely on from objects, handles, components, transforms, world modules,
 * layers and seeded random draws. Most tests build a small tree in a World made current by the
 * fixture, change it and read it back. Destroying is checked through handles, cloning through
 * Holder's fields, and transform changes through world values read again, a watcher and a serial.
 * Tests that expect an assertion install a handler that captures the message and put the previous
 * one back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/assert.hpp"
#include "engine/core/cached_component.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/not_copied.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::World;

// Carries one of each kind of state that cloning treats differently: handles that may point into
// the copied tree, a value that stays with its object, and a cached lookup. It also lists two
// methods that can be called by name.
class Holder final : public engine::Component {
  LW_COMPONENT(Holder, engine::Component)

 public:
  Ref<GameObject> target;             // another object
  Ref<Holder> peer;                   // a component
  std::vector<Ref<GameObject>> list;  // several
  int hits = 0;
  engine::NotCopied<int> own = 0;                     // this object's alone
  engine::CachedComponent<engine::Transform> cached;  // its own transform, found on first use

  // The three fields that hold handles; a copy is expected to have each of them remapped when its
  // target lies inside the copied tree. own and cached are left out.
  static void Describe(engine::Fields<Holder>& f) { f("target", &Holder::target)("peer", &Holder::peer)("list", &Holder::list); }
  static void RegisterMethods(engine::MethodBuilder<Holder>& m) {
    m.Method("Hit", &Holder::Hit).Method("HitBy", &Holder::HitBy);
  }
  void Hit() { ++hits; }
  void HitBy(int n) { hits += n; }
};

// Notes its number when it is destroyed.
class DestroyProbe final : public engine::Component {
  LW_COMPONENT(DestroyProbe, engine::Component)

 public:
  int index = 0;
  std::vector<int>* destroyed = nullptr;
  void OnDestroy() override { destroyed->push_back(index); }
};

struct ObjectFixture {
  World world;
  ObjectFixture() {
    World::SetCurrent(&world);
    world.CreateScene("Main");
  }
};

TEST(ObjectTest, HandlesResolveToNullOnceTheObjectIsDestroyedAtFrameEnd) {
  ObjectFixture f;
  GameObject* go = f.world.CreateGameObject("Vỏ chuối");
  Ref<GameObject> ref(go);
  Ref<Holder> comp(go->AddComponent<Holder>());
  f.world.Destroy(go);
  EXPECT_TRUE(ref);  // deferred
  f.world.Step(0.02);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(comp == nullptr);
  // The slot is reused by a new object; the old handle still resolves to null.
  GameObject* other = f.world.CreateGameObject("B");
  // Both ids now share an index, so a lookup by index alone would wrongly return B for the old
  // handle.
  EXPECT_EQ(other->Id().index, ref.Id().index);
  EXPECT_FALSE(ref);
}

TEST(ObjectTest, InstantiateCopiesTheTreeKeepsTheNameAndRemapsInnerHandles) {
  ObjectFixture f;
  GameObject* outside = f.world.CreateGameObject("Outside");
  GameObject* tmpl = f.world.CreateGameObject("Cục xương");
  tmpl->SetTag("MissionObject");
  tmpl->SetLayer(engine::Layers::NameToLayer("Interactable"));
  GameObject* child = f.world.CreateGameObject("Model", &tmpl->transform());
  child->transform().SetLocalPosition({1, 2, 3});
  auto* rootHolder = tmpl->AddComponent<Holder>();
  auto* childHolder = child->AddComponent<Holder>();
  rootHolder->target = child;
  rootHolder->peer = childHolder;
  // One entry inside the tree and one outside, so remapping has to be decided entry by entry, not
  // for the whole list.
  rootHolder->list = {child, outside};
  childHolder->target = outside;

  GameObject* copy = f.world.Instantiate(*tmpl);
  ASSERT_NE(copy, tmpl);
  EXPECT_EQ(copy->name(), "Cục xương");
  EXPECT_EQ(copy->tag(), "MissionObject");
  EXPECT_EQ(copy->layer(), tmpl->layer());
  ASSERT_EQ(copy->transform().childCount(), 1);
  GameObject* copyChild = &copy->transform().GetChild(0)->gameObject();
  EXPECT_EQ(copyChild->name(), "Model");
  EXPECT_EQ(copyChild->transform().localPosition(), glm::vec3(1, 2, 3));
  auto* h = copy->GetComponent<Holder>();
  EXPECT_EQ(h->target.Get(), copyChild);
  EXPECT_EQ(h->peer.Get(), copyChild->GetComponent<Holder>());
  EXPECT_EQ(h->list[0].Get(), copyChild);
  EXPECT_EQ(h->list[1].Get(), outside);  // outside the tree: unchanged
  EXPECT_EQ(copyChild->GetComponent<Holder>()->target.Get(), outside);
}

TEST(ObjectTest, NotCopiedStateAndCachedLookupsStayWithTheirObject) {
  ObjectFixture f;
  auto* original = f.world.CreateGameObject("A")->AddComponent<Holder>();
  original->own = 7;
  // Fills the cache before cloning, so that a cache copied along would give the clone the
  // original's transform.
  EXPECT_EQ(original->cached.Get(*original), &original->transform());
  auto* clone = f.world.Instantiate(original->gameObject())->GetComponent<Holder>();
  EXPECT_EQ(clone->own.get(), 0) << "a clone starts with the default";
  EXPECT_EQ(clone->cached.Get(*clone), &clone->transform()) << "a clone finds its own";
  clone->own = 3;
  // Assigning one NotCopied to another changes nothing, so 7 stays. Assigning a plain int, as
  // above, does write the value.
  original->own = clone->own;  // an assignment leaves the target's own state alone
  EXPECT_EQ(original->own.get(), 7);
  engine::NotCopied<int> moved = std::move(original->own);
  EXPECT_EQ(moved.get(), 7) << "a move carries it over";
}

TEST(ObjectTest, LookupsSearchSelfParentsChildrenAndLoadedScenes) {
  ObjectFixture f;
  GameObject* root = f.world.CreateGameObject("Root");
  GameObject* mid = f.world.CreateGameObject("Mid", &root->transform());
  GameObject* leaf = f.world.CreateGameObject("Leaf", &mid->transform());
  auto* rootHolder = root->AddComponent<Holder>();
  auto* leafHolder = leaf->AddComponent<Holder>();
  // The search upwards starts at the object itself: leaf finds its own Holder, while mid has none
  // and gets the one on root.
  EXPECT_EQ(leaf->GetComponentInParent<Holder>(), leafHolder);
  EXPECT_EQ(mid->GetComponentInParent<Holder>(), rootHolder);
  EXPECT_EQ(mid->GetComponentInChildren<Holder>(), leafHolder);
  // Switching mid off also takes leaf out of the active objects. Searches then skip leaf's Holder
  // and count 1, unless they are told to include inactive objects, which gives 2.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Holder>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Holder>(true).size(), 2u);
  EXPECT_EQ(f.world.FindObjectsOfType<Holder>().size(), 1u);

  engine::Scene* second = f.world.CreateScene("Second");
  auto* other = f.world.CreateGameObject("Other", second)->AddComponent<Holder>();
  root->SetActive(false);
  EXPECT_EQ(f.world.FindObjectOfType<Holder>(), other);
  EXPECT_EQ(f.world.Find("Other"), &other->gameObject());
  EXPECT_EQ(f.world.Find("Root"), nullptr);  // inactive
}

TEST(ObjectTest, DontDestroyOnLoadSurvivesUnloadingItsScene) {
  ObjectFixture f;
  engine::Scene* loading = f.world.activeScene();
  GameObject* keep = f.world.CreateGameObject("Observer");
  GameObject* child = f.world.CreateGameObject("Child", &keep->transform());
  GameObject* gone = f.world.CreateGameObject("Gone");
  f.world.DontDestroyOnLoad(child);  // applies to the whole tree from its root
  Ref<GameObject> keepRef(keep), goneRef(gone);
  f.world.UnloadScene(loading);
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(goneRef);
  EXPECT_EQ(keep->scene(), f.world.dontDestroyScene());
}

// Tearing down a scene costs in step with its objects: each object leaves its list at once,
// however many objects share the list (the scene's top level, or one parent), at shutdown and at
// an unload alike. Every object is told it is destroyed, in the order of the scene.
TEST(ObjectTest, TearingDownManyObjectsOfOneListTakesEachOutOfItAtOnce) {
  // Large enough to tell the costs apart: the limit below is 400,000 steps, while scanning the
  // remaining list for each object would take up to about five billion.
  constexpr int kObjects = 100'000;
  for (const bool underOneParent : {false, true}) {
    for (const bool unload : {false, true}) {
      SCOPED_TRACE(std::string(underOneParent ? "under one parent, " : "at the top, ") +
                   (unload ? "an unload" : "the shutdown"));
      World world;
      World::SetCurrent(&world);
      engine::Scene* scene = world.CreateScene("Many");
      GameObject* parent = underOneParent ? world.CreateGameObject("parent", scene) : nullptr;
      // Declared after the world, so it is gone before the world's destructor runs; the explicit
      // unload or Shutdown below makes the OnDestroy calls happen while it still exists.
      std::vector<int> destroyed;
      for (int i = 0; i < kObjects; ++i) {
        GameObject* go =
            parent ? world.CreateGameObject("n", &parent->transform()) : world.CreateGameObject("n", scene);
        auto* probe = go->AddComponent<DestroyProbe>();
        probe->index = i;
        probe->destroyed = &destroyed;
      }
      const uint64_t before = world.detachSteps();
      if (unload) {
        world.UnloadScene(scene);
      } else {
        world.Shutdown();
      }
      EXPECT_LE(world.detachSteps() - before, 4u * kObjects);
      ASSERT_EQ(destroyed.size(), static_cast<size_t>(kObjects));
      EXPECT_TRUE(std::is_sorted(destroyed.begin(), destroyed.end()));
      World::SetCurrent(nullptr);
    }
  }
}

TEST(ObjectTest, NamedMethodsAreCallableOnlyByListedNames) {
  ObjectFixture f;
  auto* h = f.world.CreateGameObject("A")->AddComponent<Holder>();
  EXPECT_TRUE(h->SendMessage("Hit"));
  EXPECT_TRUE(h->SendMessage("HitBy", 4));
  EXPECT_FALSE(h->SendMessage("Delete"));
  EXPECT_EQ(h->hits, 5);
}

TEST(ObjectTest, TransformComposesAndReparentsKeepingTheWorldPose) {
  ObjectFixture f;
  GameObject* parent = f.world.CreateGameObject("P");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = f.world.CreateGameObject("C", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  const glm::vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 12, 1e-4);  // local +Z turned to +X, scaled by 2
  EXPECT_NEAR(p.z, 0, 1e-4);
  child->transform().SetParent(nullptr, true);
  EXPECT_NEAR(glm::distance(child->transform().position(), p), 0, 1e-4);
  EXPECT_NEAR(child->transform().eulerAngles().y, 90, 1e-3);
  EXPECT_NEAR(child->transform().localScale().x, 2, 1e-4);

  // A turn of 200 must come back as 200 and not as -160, the same angle written another way.
  const glm::vec3 euler(30, 200, 10);
  child->transform().SetEulerAngles(euler);
  const glm::vec3 back = child->transform().eulerAngles();
  EXPECT_NEAR(back.x, 30, 1e-3);
  EXPECT_NEAR(back.y, 200, 1e-3);
  EXPECT_NEAR(back.z, 10, 1e-3);
}

// Writes one vec3 field by name, as the scene loader and the inspector do.
class Vec3Writer final : public engine::RefVisitor {
 public:
  Vec3Writer(std::string name, glm::vec3 value) : name_(std::move(name)), value_(value) {}
  using engine::RefVisitor::Visit;
  // Declaring a Visit here would hide the base's other overloads, which the using line brings
  // back. Fields with another name are left as they are, so a name that matches nothing writes
  // nothing.
  void Visit(std::string_view name, glm::vec3& v) override {
    if (name == name_) v = value_;
  }
  void Visit(std::string_view, engine::RefBase&, const engine::RefType&) override {}

 private:
  std::string name_;
  glm::vec3 value_;
};

TEST(ObjectTest, WorldValuesReadOnceFollowEveryLaterChangeAbove) {
  ObjectFixture f;
  GameObject* root = f.world.CreateGameObject("Root");
  GameObject* mid = f.world.CreateGameObject("Mid", &root->transform());
  GameObject* leaf = f.world.CreateGameObject("Leaf", &mid->transform());
  root->transform().SetLocalPosition({1, 0, 0});
  mid->transform().SetLocalPosition({0, 2, 0});
  leaf->transform().SetLocalPosition({0, 0, 3});
  engine::Transform& t = leaf->transform();
  // Reads the place in two ways, since position and TransformPoint could each hold a stale value
  // of its own.
  auto expectAt = [&](glm::vec3 want, const char* after) {
    EXPECT_NEAR(glm::distance(t.position(), want), 0.f, 1e-4f) << after;
    EXPECT_NEAR(glm::distance(t.TransformPoint(glm::vec3(0)), want), 0.f, 1e-4f) << after;
  };
  expectAt({1, 2, 3}, "the first read");
  root->transform().SetLocalPosition({10, 0, 0});
  expectAt({10, 2, 3}, "the root moved");
  // The turn takes the leaf's local (0, 0, 3) to (3, 0, 0); with mid's height of 2 and root at 10
  // that is (13, 2, 0).
  mid->transform().SetLocalEulerAngles({0, 90, 0});
  expectAt({13, 2, 0}, "the middle turned");
  EXPECT_NEAR(t.eulerAngles().y, 90.f, 1e-3f);
  // Doubles everything below the root but not the root's own place: 10 + 2 * 3 = 16 across and 2 *
  // 2 = 4 up.
  root->transform().SetLocalScale({2, 2, 2});
  expectAt({16, 4, 0}, "the root grew");
  EXPECT_NEAR(t.lossyScale().x, 2.f, 1e-5f);
  Vec3Writer writer("localPosition", {0, 5, 0});
  // The visitor writes through a reference and not through a setter, so VisitFields has to see to
  // it that values below are not left stale. Mid's height of 5 doubles to 10.
  mid->transform().VisitFields(writer);
  expectAt({16, 10, 0}, "a field written by name");
  // With false the local (0, 0, 3) is kept and only read against the new parent: scaled by 2 and
  // moved by 10 it gives (10, 0, 6).
  t.SetParent(&root->transform(), false);
  expectAt({10, 0, 6}, "moved to the root, keeping the local pose");
  t.SetParent(nullptr, false);
  expectAt({0, 0, 3}, "taken out of the tree");
  // The copy keeps mid's local (0, 5, 0) and hangs below leaf, now at (0, 0, 3). leaf itself is no
  // longer under mid, so it is not copied along.
  GameObject* copy = f.world.Instantiate(*mid, &leaf->transform());
  EXPECT_NEAR(glm::distance(copy->transform().position(), glm::vec3(0, 5, 3)), 0.f, 1e-4f) << "a copy placed below";
}

struct CountingWatcher final : engine::TransformWatcher {
  int heard = 0;
  void TransformChanged(engine::Transform&) override { ++heard; }
};

TEST(ObjectTest, AWatchedTransformIsHeardOnceForEachArmingWhateverChangesAbove) {
  ObjectFixture f;
  GameObject* root = f.world.CreateGameObject("Root");
  GameObject* mid = f.world.CreateGameObject("Mid", &root->transform());
  GameObject* leaf = f.world.CreateGameObject("Leaf", &mid->transform());
  GameObject* other = f.world.CreateGameObject("Other");
  engine::Transform& t = leaf->transform();
  CountingWatcher w;
  t.SetWatcher(&w);
  // Rows run in order on the same tree, each starting from what the one before left. rearm false
  // leaves the watch spent for the next row, which is how the second row shows that a change goes
  // unheard until re-arming.
  struct Step {
    const char* change;
    std::function<void()> run;
    int heard;  // calls since the step before
    bool rearm;
  };
  const Step steps[] = {
      {"the root moved",
       [&] {
         root->transform().SetLocalPosition({1, 0, 0});
       },
       1, false},
      {"the root moved again before re-arming",
       [&] {
         root->transform().SetLocalPosition({2, 0, 0});
       },
       0, true},
      {"read by others, then the middle turned",
       [&] {
         (void)t.localToWorldMatrix();
         (void)t.lossyScale();
         // Reading the world values between arming and the change must neither spend the watch nor
         // add a call.
         mid->transform().SetLocalEulerAngles({0, 90, 0});
       },
       1, true},
      {"the root grew",
       [&] {
         root->transform().SetLocalScale({2, 2, 2});
       },
       1, true},
      {"the root written with the values it holds",
       [&] {
         engine::Transform& r = root->transform();
         r.SetLocalPosition(r.localPosition());
         r.SetLocalRotation(r.localRotation());
         r.SetLocalScale(r.localScale());
         r.SetPosition(r.position());
         r.SetRotation(r.rotation());
       },
       0, true},
      {"the root posed with the values it holds",
       [&] {
         engine::Transform& r = root->transform();
         r.SetLocalPose(r.localPosition(), r.localRotation(), r.localScale());
       },
       0, true},
      {"the root posed anew all at once",
       [&] {
         root->transform().SetLocalPose({2, 1, 0}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)), {3, 3, 3});
       },
       1, true},
      {"the root's height went from 0 to -0",
       [&] {
         root->transform().SetLocalPosition({2, -0.f, 0});
       },
       1, true},
      {"a field written by name",
       [&] {
         Vec3Writer writer("localPosition", {0, 5, 0});
         mid->transform().VisitFields(writer);
       },
       1, true},
      {"an unrelated object moved",
       [&] {
         other->transform().SetPosition({3, 0, 0});
       },
       0, true},
      {"the middle took a new parent", [&] { mid->transform().SetParent(&other->transform(), true); }, 1, true},
      {"the new parent moved",
       [&] {
         // The watch follows the new chain: other was unrelated two rows earlier and is now above
         // the leaf.
         other->transform().SetPosition({4, 0, 0});
       },
       1, true},
      {"taken out of the tree", [&] { t.SetParent(nullptr, false); }, 1, true},
      {"moved itself",
       [&] {
         t.SetPosition({0, 1, 0});
       },
       1, false},
      {"watcher cleared",
       [&] {
         // Clearing also matters for lifetime: w is destroyed before the fixture's world, which
         // must not keep a pointer to it.
         t.SetWatcher(nullptr);
         t.SetPosition({0, 2, 0});
       },
       0, false},
  };
  for (const Step& step : steps) {
    w.heard = 0;
    step.run();
    EXPECT_EQ(w.heard, step.heard) << step.change;
    if (step.rearm) t.ArmWatch();
  }
}

// The local serial moves with each change of the local values or of the parent, and only then: a
// write of values that compare equal to the ones held (a -0 for a 0 included) leaves it, and a
// pose set at once is followed by what hangs below.
TEST(ObjectTest, TheLocalSerialMovesWithEveryLocalChangeAndOnlyThen) {
  ObjectFixture f;
  GameObject* root = f.world.CreateGameObject("Root");
  GameObject* leaf = f.world.CreateGameObject("Leaf", &root->transform());
  engine::Transform& t = root->transform();
  const glm::quat turn = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  // Rows share one transform and run in order. The four rows that must not move the serial come
  // first, while the root still has its default pose of zero position, no turn and scale 1.
  struct Case {
    const char* change;
    std::function<void()> run;
    bool moves;
  };
  const Case cases[] = {
      {"the position it holds", [&] { t.SetLocalPosition(t.localPosition()); }, false},
      {"the pose it holds", [&] { t.SetLocalPose(t.localPosition(), t.localRotation(), t.localScale()); }, false},
      {"a pose of -0 for its 0",
       [&] {
         t.SetLocalPose({-0.f, 0.f, 0.f}, glm::quat(1, 0, 0, 0), {1, 1, 1});
       },
       false},
      {"the same turn not normalised",
       [&] {
         // The quaternion (2, 0, 0, 0) normalises to (1, 0, 0, 0), the turn already held, so it
         // compares equal.
         t.SetLocalPose({0, 0, 0}, glm::quat(2, 0, 0, 0), {1, 1, 1});
       },
       false},
      {"a new position",
       [&] {
         t.SetLocalPosition({1, 0, 0});
       },
       true},
      {"a new pose",
       [&] {
         t.SetLocalPose({1, 0, 0}, turn, {2, 2, 2});
       },
       true},
      {"a field written by name",
       [&] {
         Vec3Writer writer("localPosition", {0, 5, 0});
         t.VisitFields(writer);
       },
       true},
      {"a new parent", [&] { t.SetParent(&f.world.CreateGameObject("Up")->transform()); }, true},
  };
  for (const Case& c : cases) {
    const uint32_t before = t.localSerial();
    c.run();
    EXPECT_EQ(t.localSerial() != before, c.moves) << c.change;
  }
  t.SetParent(nullptr, false);
  t.SetLocalPose({1, 0, 0}, turn, {2, 2, 2});
  leaf->transform().SetLocalPosition({0, 0, 1});
  // Scaled by 2 and turned to +X, the leaf's (0, 0, 1) becomes (2, 0, 0), and the root at 1 puts
  // it at (3, 0, 0). The next pose has no turn or scale, leaving (0, 1, 0) + (0, 0, 1).
  EXPECT_NEAR(glm::distance(leaf->transform().position(), glm::vec3(3, 0, 0)), 0.f, 1e-5f);
  t.SetLocalPose({0, 1, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1});
  EXPECT_NEAR(glm::distance(leaf->transform().position(), glm::vec3(0, 1, 1)), 0.f, 1e-5f);
}

// Writes its name to the log when it is destroyed, which makes the order of teardown visible. With
// no log set it leaves no trace, and a log that is set must outlive the module.
struct LoggedModule {
  std::vector<std::string>* log = nullptr;
  std::string name;
  ~LoggedModule() {
    if (log) log->push_back(name);
  }
};
template <class M>
std::shared_ptr<M> Logged(std::vector<std::string>& log, std::string name) {
  auto m = std::make_shared<M>();
  m->log = &log;
  m->name = std::move(name);
  return m;
}
struct FirstModule : LoggedModule {};
struct SecondModule : LoggedModule {};
struct BorrowedModule {};

TEST(WorldModulesTest, OneSlotPerTypeTornDownInReverseOrderAndIdentitiesAreNeverReused) {
  std::vector<std::string> log;
  uint64_t firstId = 0;
  {
    World world;
    firstId = world.id();
    EXPECT_EQ(world.FindModule<FirstModule>(), nullptr);
    auto& first = world.InstallModule(Logged<FirstModule>(log, "first"));
    world.InstallModule(Logged<SecondModule>(log, "second"));
    EXPECT_EQ(world.FindModule<FirstModule>(), &first);
    EXPECT_EQ(&world.GetModule<FirstModule>(), &first);
    BorrowedModule borrowed;
    // Attaching only lends the module: borrowed is a local that ends before the world does, so it
    // has to be removed before the block closes.
    world.AttachModule(borrowed);
    EXPECT_EQ(world.FindModule<BorrowedModule>(), &borrowed);
    world.RemoveModule<BorrowedModule>();  // its maker keeps it
    EXPECT_EQ(world.FindModule<BorrowedModule>(), nullptr);
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
  // This world may be placed where the first one was, so its address could not tell them apart;
  // the id must.
  World later;
  EXPECT_NE(later.id(), firstId);

  std::string message;
  engine::AssertHandler previous =
      engine::SetAssertHandler([&](const char*, const std::string& m, const char*, int) { message = m; });
  EXPECT_THROW(later.GetModule<FirstModule>(), std::logic_error);
  EXPECT_NE(message.find("not installed"), std::string::npos) << message;
  later.InstallModule(Logged<FirstModule>(log, "again"));
  EXPECT_THROW(later.InstallModule(std::make_shared<FirstModule>()), std::logic_error);
  engine::SetAssertHandler(previous);
}

TEST(LayersTest, NamedLayersResolveOnceAgainAfterARenameAndAnUnknownNameAsserts) {
  const engine::NamedLayer water{"Water"};
  EXPECT_EQ(water.index(), 4);
  EXPECT_EQ(water.mask(), 1u << 4);
  engine::Layers::SetName(4, "Pond");
  // The name now belongs to another layer, so an index remembered from the first read would be
  // stale.
  engine::Layers::SetName(12, "Water");
  EXPECT_EQ(water.index(), 12) << "the names changed, so it resolves again";
  // Layer names are shared by the whole process, so the defaults are restored for later tests.
  engine::Layers::ResetToDefaults();
  EXPECT_EQ(water.index(), 4);

  EXPECT_EQ(engine::Layers::Find("Nowhere"), std::nullopt) << "data may name no layer";
  std::string message;
  engine::AssertHandler previous =
      engine::SetAssertHandler([&](const char*, const std::string& m, const char*, int) { message = m; });
  EXPECT_THROW(engine::Layers::NameToLayer("Nowhere"), std::logic_error);
  // One unknown name fails the whole mask, even next to a known one. It is also the last
  // assertion, so its text is the message compared below.
  EXPECT_THROW(engine::Layers::GetMask({"Water", "Nowhere"}), std::logic_error);
  engine::SetAssertHandler(previous);
  EXPECT_EQ(message, "no layer is named \"Nowhere\"");
}

TEST(RandomTest, SeededDrawsRepeatAndRespectTheirBounds) {
  engine::Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  engine::Random r(7);
  std::array<int, 3> counts{};
  // The weights add up to 4, so index 2 should come up in about 3 of 4 draws and index 1 never.
  const float weights[] = {1.f, 0.f, 3.f};
  for (int i = 0; i < 4000; ++i) {
    const int v = r.Range(0, 3);
    ASSERT_TRUE(v >= 0 && v < 3);
    counts[static_cast<size_t>(r.WeightedPick(weights))]++;
    ASSERT_LE(glm::length(r.InsideUnitSphere()), 1.f);
    ASSERT_LE(glm::length(r.InsideUnitCircle()), 1.f);
  }
  EXPECT_EQ(counts[1], 0);
  // Over 4000 draws the share typically strays by about 0.007, so 0.03 leaves room for chance and
  // still catches a wrong weighting.
  EXPECT_NEAR(counts[2] / 4000.0, 0.75, 0.03);
  EXPECT_EQ(r.Range(5, 5), 5);
  // With nothing to choose from the result is -1, which a caller must check before using it as an
  // index.
  EXPECT_EQ(r.WeightedPick(std::span<const float>()), -1);
}

}  // namespace
