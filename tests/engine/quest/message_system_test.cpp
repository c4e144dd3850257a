/*
 * Checks how messages find their listeners. The tests register callbacks that note what they heard
 * in local variables, send messages, and compare the notes with the expected text and order.
 * Matching and changes made during a send are tried on a free-standing system. Sender, ownership
 * and shutdown are tried on the system that belongs to a World, which is made current and given a
 * scene before its objects are created.
 */
#include "engine/quest/message_system.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace {

using engine::quest::MessageArgs;
using engine::quest::MessageSystem;
using engine::quest::MessageValue;

// Flattens a delivery into one comparable string. Numbers get "#" and texts "=", so the kind of a
// value shows as well as its content: message "Spin", parameter "Lucky Wheels" and the values 7
// and "x" would read "Spin:Lucky Wheels#7=x".
std::string Describe(const MessageArgs& a) {
  std::string s = a.message + ":" + a.parameter;
  for (const MessageValue& v : a.values) {
    // get_if yields null unless the variant holds that type, so at most one of these two lines
    // adds text for a value.
    if (const int* i = std::get_if<int>(&v)) s += "#" + std::to_string(*i);
    if (const auto* t = std::get_if<std::string>(&v)) s += "=" + *t;
  }
  return s;
}

// An empty parameter at registration matches whatever parameter is sent, while a filled one must
// be equal byte for byte, including case and accents.
TEST(MessageSystemTest, ListenersAreKeyedByMessageAndParameter) {
  MessageSystem messages;
  std::vector<std::string> heard;
  auto listen = [&](const char* who, const char* message, const char* parameter) {
    // "who" is copied as a pointer, which is enough because the callers pass string literals;
    // "heard" is a reference and has to outlive the sends.
    messages.AddListener(message, parameter, [&heard, who](const MessageArgs& a) {
      heard.push_back(std::string(who) + " " + Describe(a));
    });
  };
  listen("progress", "Tăng", "Tiến trình chính");
  listen("anyHit", "Ném Bóng trúng", "");
  listen("fatherHit", "Ném Bóng trúng", "Bố");
  listen("roof", "Upgrade Roof", "3");

  struct Case {
    const char* message;
    const char* parameter;
    std::vector<MessageValue> values;
    const char* expected;  // who heard it, in order
  };
  const Case cases[] = {
      {"Tăng", "Tiến trình chính", {}, "progress Tăng:Tiến trình chính"},
      {"Tăng", "Tiến trình phụ", {}, ""},
      {"tăng", "Tiến trình chính", {}, ""},  // compared exactly
      {"Ném Bóng trúng", "Bố", {}, "anyHit Ném Bóng trúng:Bố | fatherHit Ném Bóng trúng:Bố"},
      {"Ném Bóng trúng", "Mẹ", {}, "anyHit Ném Bóng trúng:Mẹ"},
      {"Upgrade Roof", "3", {}, "roof Upgrade Roof:3"},
      {"Spin", "Lucky Wheels", {7, std::string("x")}, ""},
  };
  // An empty expected text means that nobody heard the message. The table shares one set of
  // listeners, so only the notes are cleared between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + ":" + c.parameter);
    heard.clear();
    messages.SendMessage(nullptr, c.message, c.parameter, c.values);
    std::string joined;
    for (const auto& h : heard) joined += (joined.empty() ? "" : " | ") + h;
    EXPECT_EQ(joined, c.expected);
  }
}

TEST(MessageSystemTest, DeliveryIsSynchronousWithSenderAndValues) {
  engine::World world;
  engine::World::SetCurrent(&world);
  world.CreateScene("Main");
  engine::GameObject* cup = world.CreateGameObject("Cốc");
  MessageSystem& messages = engine::quest::Messages(world);
  // Without an argument the lookup goes by the current world, so it gives the same system only
  // because SetCurrent ran above.
  EXPECT_EQ(&messages, &engine::quest::Messages());
  const engine::Object* sender = nullptr;
  std::optional<int> value;
  messages.AddListener("Counter", "", [&](const MessageArgs& a) {
    sender = a.sender;
    value = a.intValue();
  });
  messages.SendMessage(cup, "Counter", "Kills", {5});
  // Heard before SendMessage returned.
  EXPECT_EQ(sender, cup);
  EXPECT_EQ(value, 5);
  // The value is text this time, so intValue() gives nullopt, and the 5 left from the first send
  // is overwritten.
  messages.SendMessage(cup, "Counter", "Kills", {std::string("many")});
  EXPECT_EQ(value, std::nullopt);
}

TEST(MessageSystemTest, ListenersChangedDuringASendTakeEffectForTheNextOne) {
  MessageSystem messages;
  std::vector<std::string> heard;
  // Declared before the first listener because that lambda captures it by reference; the real id
  // is assigned only once the second listener is registered.
  MessageSystem::ListenerId second = 0;
  messages.AddListener("Prank", "", [&](const MessageArgs&) {
    heard.push_back("first");
    messages.RemoveListener(second);
    messages.AddListener("Prank", "", [&](const MessageArgs&) { heard.push_back("late"); });
  });
  second = messages.AddListener("Prank", "", [&](const MessageArgs&) { heard.push_back("second"); });
  // The first listener removes "second" before its turn and adds a "late" that must wait, so this
  // send is heard once.
  messages.SendMessage(nullptr, "Prank", "Pig");
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
  heard.clear();
  messages.SendMessage(nullptr, "Prank", "Pig");
  // The first listener adds another "late" each time; the one added earlier hears this send.
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "late"}));
}

TEST(MessageSystemTest, OwnedListenersAreReplacedRemovedAndDroppedWithTheirOwner) {
  engine::World world;
  engine::World::SetCurrent(&world);
  world.CreateScene("Main");
  engine::GameObject* manager = world.CreateGameObject("QuestManager");
  engine::GameObject* marker = world.CreateGameObject("Marker");
  MessageSystem& messages = engine::quest::Messages(world);
  std::vector<std::string> heard;
  messages.AddListener(*manager, "Tăng", "Tiến trình chính", [&](const MessageArgs&) { heard.push_back("old"); });
  // Same owner, message and parameter as the line above, so it takes the place of "old" and the
  // count below is 2, not 3.
  messages.AddListener(*manager, "Tăng", "Tiến trình chính", [&](const MessageArgs&) { heard.push_back("manager"); });
  messages.AddListener(*marker, "Tăng", "", [&](const MessageArgs&) { heard.push_back("marker"); });
  EXPECT_EQ(messages.listenerCount(), 2u);
  messages.SendMessage(nullptr, "Tăng", "Tiến trình chính");
  EXPECT_EQ(heard, (std::vector<std::string>{"manager", "marker"}));

  world.Destroy(marker);
  // The listener count is checked only after a step, which lets the world carry out the
  // destruction.
  world.Step(0.02);
  heard.clear();
  messages.SendMessage(nullptr, "Tăng", "Tiến trình chính");
  EXPECT_EQ(heard, (std::vector<std::string>{"manager"}));
  EXPECT_EQ(messages.listenerCount(), 1u);

  // Removal by owner needs the same message and parameter that the listener was registered with.
  messages.RemoveListener(*manager, "Tăng", "Tiến trình chính");
  heard.clear();
  messages.SendMessage(nullptr, "Tăng", "Tiến trình chính");
  EXPECT_TRUE(heard.empty());
}

// Unsubscribes in its destroy step, as the quest manager does.
class Unsubscriber : public engine::Component {
  LW_COMPONENT(Unsubscriber, engine::Component)

 public:
  // Asks for the system through its own object's world. During teardown this can run when the
  // system a listener was registered with no longer exists, and the call still has to be harmless.
  void OnDestroy() override { engine::quest::Messages(gameObject().world()).RemoveListeners(*this); }
};

TEST(MessageSystemTest, UnsubscribingWhileTheWorldShutsDownLeavesNothingBehind) {
  // The second round would show a listener that survived the first world, because the count is
  // read before anything is registered.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    engine::World world;
    engine::World::SetCurrent(&world);
    world.CreateScene("Main");
    MessageSystem& messages = engine::quest::Messages(world);
    EXPECT_EQ(messages.listenerCount(), 0u);  // a fresh system for each world
    // Made after the system, so the world's teardown destroys it after the system is gone.
    engine::GameObject* keeper = world.CreateGameObject("Keeper");
    world.DontDestroyOnLoad(keeper);
    auto* u = keeper->AddComponent<Unsubscriber>();
    messages.AddListener(*u, "Tăng", "", [](const MessageArgs&) {});
  }
}

}  // namespace
