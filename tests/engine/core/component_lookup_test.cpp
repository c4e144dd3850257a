/*
 * Checks how components are found by class on a game object and how typed handles resolve. A small
 * family of component classes covers the different cases: an abstract base, two levels below it,
 * unrelated classes, a subclass without the macro and an interface outside the component tree. The
 * tests add them in a chosen order, because a lookup by base class returns the first match in that
 * order.
 */
#include <gtest/gtest.h>

#include "engine/core/world.hpp"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::World;

class LookupBase : public engine::Component {
  LW_ABSTRACT_COMPONENT(LookupBase, engine::Component)
};

class LookupDerived : public LookupBase {
  LW_COMPONENT(LookupDerived, LookupBase)
};

class LookupDeeper final : public LookupDerived {
  LW_COMPONENT(LookupDeeper, LookupDerived)
};

class LookupOther final : public engine::Component {
  LW_COMPONENT(LookupOther, engine::Component)
};

// Never added to an object, so looking it up must give null.
class LookupAbsent final : public engine::Component {
  LW_COMPONENT(LookupAbsent, engine::Component)
};

// Declared without the macro: it shares its base's type and is told apart by dynamic_cast.
class LookupUndeclared final : public LookupDerived {};

// An interface beside Component, as the pointer handlers are.
class LookupProbe {
 public:
  virtual ~LookupProbe() = default;
  virtual int Probe() const = 0;
};

// The macro names Component as the base, so LookupProbe is no part of the declared chain. Finding
// this object through the interface needs a cast across to its second base.
class LookupProbed final : public engine::Component, public LookupProbe {
  LW_COMPONENT(LookupProbed, engine::Component)

 public:
  int Probe() const override { return 7; }
};

// A plain struct that each test creates as a local, so every test starts with a new world and one
// object that has nothing but its Transform.
struct LookupFixture {
  World world;
  GameObject* go = nullptr;
  LookupFixture() {
    World::SetCurrent(&world);
    world.CreateScene("Main");
    go = world.CreateGameObject("Bàn");
  }
};

TEST(ComponentLookupTest, FindsTheExactClassItsBasesAndNothingElse) {
  LookupFixture f;
  auto* other = f.go->AddComponent<LookupOther>();
  // Added before the deeper class on purpose: both match LookupBase and LookupDerived, and the
  // order of adding decides which one GetComponent returns.
  auto* derived = f.go->AddComponent<LookupDerived>();
  auto* deeper = f.go->AddComponent<LookupDeeper>();
  auto* probed = f.go->AddComponent<LookupProbed>();

  EXPECT_EQ(f.go->GetComponent<LookupOther>(), other);
  EXPECT_EQ(f.go->GetComponent<LookupDerived>(), derived) << "the first in order, not the deeper one";
  EXPECT_EQ(f.go->GetComponent<LookupDeeper>(), deeper);
  EXPECT_EQ(f.go->GetComponent<LookupBase>(), derived);
  EXPECT_EQ(f.go->GetComponents<LookupBase>(), (std::vector<LookupBase*>{derived, deeper}));
  EXPECT_EQ(f.go->GetComponents<LookupDeeper>(), (std::vector<LookupDeeper*>{deeper}));
  EXPECT_EQ(f.go->GetComponent<engine::Component>(), &f.go->transform()) << "the Transform comes first";
  // The Transform plus the four components added above.
  EXPECT_EQ(f.go->GetComponents<engine::Component>().size(), 5u);
  EXPECT_EQ(f.go->GetComponent<LookupAbsent>(), nullptr);
  // The object does hold a LookupDerived, whose declared type this class shares, so matching on
  // that type alone would wrongly return it.
  EXPECT_EQ(f.go->GetComponent<LookupUndeclared>(), nullptr);
  // Asserted because the next line dereferences the result.
  ASSERT_EQ(f.go->GetComponent<LookupProbe>(), probed);
  EXPECT_EQ(f.go->GetComponent<LookupProbe>()->Probe(), 7);
  EXPECT_EQ(other->GetComponent<LookupDeeper>(), deeper) << "a component looks on its own object";
}

TEST(ComponentLookupTest, FollowsAddsRemovesAndUndeclaredSubclasses) {
  LookupFixture f;
  auto* undeclared = f.go->AddComponent<LookupUndeclared>();
  EXPECT_EQ(f.go->GetComponent<LookupUndeclared>(), undeclared);
  EXPECT_EQ(f.go->GetComponent<LookupDerived>(), undeclared);
  EXPECT_EQ(f.go->GetComponent<LookupBase>(), undeclared);
  EXPECT_EQ(f.go->GetComponent<LookupDeeper>(), nullptr);

  auto* deeper = f.go->AddComponent<LookupDeeper>();
  EXPECT_EQ(f.go->GetComponents<LookupDerived>().size(), 2u);
  // The component is gone from lookups after the following step, so that step must come before the
  // checks.
  f.world.Destroy(undeclared);
  f.world.Step(0.02);
  // The destroyed component was first in order, so the lookup must now move on to the next match
  // and not return a remembered one.
  EXPECT_EQ(f.go->GetComponent<LookupDerived>(), deeper);
  EXPECT_EQ(f.go->GetComponent<LookupUndeclared>(), nullptr);
  EXPECT_EQ(f.go->GetComponents<LookupBase>(), (std::vector<LookupBase*>{deeper}));

  // A copy's components are found by their class too.
  GameObject* copy = f.world.Instantiate(*f.go);
  EXPECT_NE(copy->GetComponent<LookupDeeper>(), nullptr);
  EXPECT_NE(copy->GetComponent<LookupDeeper>(), deeper);
  // The base lookup must give the copy's own component, which shows that the copy does not share
  // lookup results with the original.
  EXPECT_EQ(copy->GetComponent<LookupBase>(), copy->GetComponent<LookupDeeper>());
}

TEST(ComponentLookupTest, HandlesResolveOnlyToObjectsOfTheirType) {
  LookupFixture f;
  auto* deeper = f.go->AddComponent<LookupDeeper>();
  auto* other = f.go->AddComponent<LookupOther>();
  // Takes any Ref type by value, so one id can be tried against several types without one attempt
  // affecting the next.
  auto as = [](engine::ObjectId id, auto ref) {
    ref.SetId(id);  // as a scene file sets a handle, unchecked
    return ref.Get();
  };
  EXPECT_EQ(as(deeper->Id(), Ref<LookupBase>()), deeper);
  EXPECT_EQ(as(deeper->Id(), Ref<engine::Component>()), deeper);
  // The id names a living object, but of an unrelated class. The result must be null and not a
  // pointer cast to the wrong type.
  EXPECT_EQ(as(deeper->Id(), Ref<LookupOther>()), nullptr);
  EXPECT_EQ(as(other->Id(), Ref<LookupDerived>()), nullptr);
  EXPECT_EQ(as(deeper->Id(), Ref<GameObject>()), nullptr);
  EXPECT_EQ(as(f.go->Id(), Ref<GameObject>()), f.go);
  // An object and its Transform have separate ids: the object's id does not lead to the Transform,
  // while the Transform's own id on the next line does.
  EXPECT_EQ(as(f.go->Id(), Ref<engine::Transform>()), nullptr);
  EXPECT_EQ(as(f.go->transform().Id(), Ref<engine::Transform>()), &f.go->transform());
}

}  // namespace
