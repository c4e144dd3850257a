/*
 * Checks the observer bus and the singleton base it is reached through. Fixture makes a world
 * current, opens a scene and only then asks for the bus; its listeners write into one shared log,
 * so the order of calls across objects can be compared as a list. The bus tests cover equality,
 * typed topics, failure, destroyed listeners and changes made during a raise. The singleton tests
 * cover duplicates, scene changes and shutdown.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/observer.hpp"

namespace {

using game::CallBackObserver;
using game::Observer;

class Listener final : public engine::Component {
  LW_COMPONENT(Listener, engine::Component)

 public:
  // Must be set before the first raise, since the handlers write through it unchecked;
  // Fixture::Make does this.
  std::vector<std::string>* log = nullptr;
  std::function<void(Listener&, const std::any&)> extra;  // runs inside the handler
  // With a payload the entry reads "A:5", with an empty one just "A". The entry is written before
  // extra runs, so a nested raise appears after it in the log.
  void OnMoney(const std::any& data) {
    log->push_back(name() + (data.has_value() ? ":" + std::to_string(game::PayloadAs<int>(data, -1)) : ""));
    if (extra) extra(*this, data);
  }
  void OnOther() { log->push_back(name() + ".other"); }
  void OnSkin(const std::string& category) { log->push_back(name() + ":" + category); }
  void OnQuest(int mission) { log->push_back(name() + ":" + std::to_string(mission)); }
  void Fail(const std::any&) { throw std::runtime_error("listener failed"); }
};

// The log is declared before the world and therefore destroyed after it, so the listeners' pointer
// to it stays valid for as long as they exist.
struct Fixture {
  std::vector<std::string> log;
  engine::World world;
  Observer* bus;
  Fixture() {
    engine::World::SetCurrent(&world);
    world.CreateScene("Main");
    bus = Observer::Instance();
  }
  Listener* Make(const char* name) {
    auto* l = world.CreateGameObject(name)->AddComponent<Listener>();
    l->log = &log;
    return l;
  }
  // Returns a new object at each call, so removing with it works only because listeners compare by
  // object and method, not by identity.
  static CallBackObserver Money(Listener* l) { return CallBackObserver::Bind(l, &Listener::OnMoney); }
};

const std::string kTopic = game::ObserverKey::MoneyChange.name;

TEST(ObserverTest, ListenersAreEqualByObjectAndMethod) {
  Fixture f;
  Listener* a = f.Make("A");
  f.bus->AddObserver(kTopic, Fixture::Money(a));
  f.bus->AddObserver(kTopic, Fixture::Money(a));                           // same method again
  f.bus->AddObserver(kTopic, CallBackObserver::Bind(a, &Listener::OnOther));  // another method
  EXPECT_EQ(f.bus->ListenerCount(kTopic), 2u);
  f.bus->Notify(kTopic, 5);
  EXPECT_EQ(f.log, (std::vector<std::string>{"A:5", "A.other"}));

  f.bus->RemoveObserver(kTopic, Fixture::Money(a));  // a fresh listener finds the first
  // A listener that was never added matches nothing, and removing it leaves the count alone.
  f.bus->RemoveObserver(kTopic, Fixture::Money(f.Make("Never")));
  EXPECT_EQ(f.bus->ListenerCount(kTopic), 1u);

  f.log.clear();
  f.bus->Notify("NobodyListens");
  f.bus->Notify(kTopic);  // empty payload
  EXPECT_EQ(f.log, (std::vector<std::string>{"A.other"}));
}

TEST(ObserverTest, TypedTopicsHandTheirPayloadAndShareTheUntypedPath) {
  Fixture f;
  Listener* a = f.Make("a");
  f.bus->AddObserver(game::ObserverKey::ChangeSkin, a, &Listener::OnSkin);
  f.bus->AddObserver(game::ObserverKey::QuestChange, a, &Listener::OnQuest);
  f.bus->AddObserver(game::ObserverKey::QuestChange, a, &Listener::OnOther);  // a listener may ignore it
  // The topic's plain name reaches the same list, and this handler gets the 3 wrapped in std::any.
  f.bus->AddObserver(game::ObserverKey::QuestChange.name, Fixture::Money(a));  // the untyped path
  f.bus->Notify(game::ObserverKey::ChangeSkin, "Bố");
  f.bus->Notify(game::ObserverKey::QuestChange, 3);
  // Within a topic the calls follow the order of subscription, typed and untyped mixed.
  EXPECT_EQ(f.log, (std::vector<std::string>{"a:Bố", "a:3", "a.other", "a:3"}));
  f.bus->RemoveObserver(game::ObserverKey::QuestChange, a, &Listener::OnQuest);
  EXPECT_EQ(f.bus->ListenerCount(game::ObserverKey::QuestChange), 2u);
}

TEST(ObserverTest, FailingListenerStopsTheWalkAndReachesTheRaiser) {
  Fixture f;
  Listener* a = f.Make("A");
  Listener* b = f.Make("B");
  f.bus->AddObserver(kTopic, CallBackObserver::Bind(a, &Listener::Fail));
  f.bus->AddObserver(kTopic, Fixture::Money(b));
  // A was added first and throws, so B is never reached and the exception leaves Notify.
  EXPECT_THROW(f.bus->Notify(kTopic, 1), std::runtime_error);
  EXPECT_TRUE(f.log.empty());
}

TEST(ObserverTest, DestroyedListenerIsSkippedAndDropped) {
  Fixture f;
  Listener* a = f.Make("A");
  Listener* b = f.Make("B");
  f.bus->AddObserver(kTopic, Fixture::Money(a));
  f.bus->AddObserver(kTopic, Fixture::Money(b));
  f.world.Destroy(&a->gameObject());  // never unsubscribed
  f.world.Step(0.02);
  f.bus->Notify(kTopic, 2);
  EXPECT_EQ(f.log, (std::vector<std::string>{"B:2"}));
  // The dead listener no longer counts, although nobody removed it.
  EXPECT_EQ(f.bus->ListenerCount(kTopic), 1u);
}

TEST(ObserverTest, SubscribingUnsubscribingAndRaisingAgainInsideNotifyIsSafe) {
  Fixture f;
  Listener* a = f.Make("A");
  Listener* b = f.Make("B");
  Listener* c = f.Make("C");
  Listener* late = f.Make("Late");
  // A removes B (not yet called) and adds Late; Late waits for the next raise.
  a->extra = [&](Listener&, const std::any&) {
    f.bus->RemoveObserver(kTopic, Fixture::Money(b));
    f.bus->AddObserver(kTopic, Fixture::Money(late));
  };
  // C writes the same value again, as a saved-value listener may: the topic re-enters once.
  int depth = 0;
  c->extra = [&](Listener&, const std::any&) {
    // The counter lets only the first call raise again; without it each raise would start another
    // one without end.
    if (depth++ == 0) f.bus->Notify(kTopic, 9);
  };
  for (Listener* l : {a, b, c}) f.bus->AddObserver(kTopic, Fixture::Money(l));
  // The raise of 1 calls A, which removes B and adds Late, then C, which raises 9. That inner walk
  // starts with Late already in the list, so it calls A, C and Late. A adds Late a second time,
  // which has no effect. The outer walk then ends without calling Late.
  f.bus->Notify(kTopic, 1);
  EXPECT_EQ(f.log, (std::vector<std::string>{"A:1", "C:1", "A:9", "C:9", "Late:9"}));
}

class Manager final : public game::GameSingleton<Manager> {
  LW_COMPONENT(Manager, game::GameSingleton<Manager>)
};

class Keeper final : public game::GameSingleton<Keeper> {
  LW_COMPONENT(Keeper, game::GameSingleton<Keeper>)

 public:
  void Awake() override {
    // Set before the base Awake runs, so the base already finds the flag when it registers the
    // instance.
    dontDestroyOnLoad = true;
    GameSingleton::Awake();
  }
};

TEST(GameSingletonTest, SecondCopyDestroysItselfAndInstanceReturnsTheFirst) {
  Fixture f;
  auto* first = f.world.CreateGameObject("M1")->AddComponent<Manager>();
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  engine::Ref<engine::GameObject> second(f.world.CreateGameObject("M2"));
  second->AddComponent<Manager>();
  f.world.Step(0.02);
  EXPECT_FALSE(second);
  EXPECT_EQ(Manager::Instance(), first);
}

TEST(GameSingletonTest, MissingInstanceIsMadeByNameAndAPersistentOneSurvivesTheSceneChange) {
  Fixture f;
  engine::Scene* loading = f.world.activeScene();
  Keeper* keeper = Keeper::Instance();
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->gameObject().name(), "Keeper");
  Manager* manager = Manager::Instance();
  EXPECT_EQ(manager->gameObject().name(), "Manager");
  engine::Ref<Keeper> keeperRef(keeper);
  engine::Ref<Manager> managerRef(manager);
  // The new scene becomes active before the old one is unloaded, so there is a scene to make new
  // singletons in.
  f.world.SetActiveScene(f.world.CreateScene("Game"));
  f.world.UnloadScene(loading);
  EXPECT_TRUE(keeperRef);
  EXPECT_FALSE(managerRef);
  EXPECT_EQ(Keeper::Instance(), keeper);
  EXPECT_NE(Manager::Instance(), nullptr);  // a fresh one in the new scene
}

// Unsubscribes in its destruction step, as every subscriber does.
class Unsubscriber final : public engine::Component {
  LW_COMPONENT(Unsubscriber, engine::Component)

 public:
  bool* sawBus = nullptr;  // outlives the world: whether the destruction step was given a bus
  void OnMoney() {}
  void Start() override { Observer::Instance()->AddObserver(kTopic, CallBackObserver::Bind(this, &Unsubscriber::OnMoney)); }
  void OnDestroy() override {
    Observer* bus = Observer::Instance();
    if (sawBus) *sawBus = bus != nullptr;
    // Instance can return null during shutdown, so the bus is checked before it is used.
    if (bus) bus->RemoveObserver(kTopic, CallBackObserver::Bind(this, &Unsubscriber::OnMoney));
  }
};

TEST(GameSingletonTest, ShutdownDoesNotMakeAFreshBusForLateUnsubscribers) {
  // Held by pointer so that the test decides when the world is torn down, apart from Quit.
  auto world = std::make_unique<engine::World>();
  engine::World::SetCurrent(world.get());
  world->CreateScene("Main");
  Observer::Instance();
  // Starts as true, so false at the end proves that the destruction step ran and got no bus.
  bool sawBus = true;
  world->CreateGameObject("L")->AddComponent<Unsubscriber>()->sawBus = &sawBus;
  // Start runs in this step and subscribes; without it there would be no listener left to
  // unsubscribe late.
  world->Step(0.02);
  world->Quit();  // the bus's quit step destroys it and clears the registration
  world.reset();  // the listener's destruction step runs after that
  EXPECT_FALSE(sawBus) << "the late unsubscriber was handed a fresh bus";
  EXPECT_EQ(Observer::InstanceIfAlive(), nullptr);
}

}  // namespace
