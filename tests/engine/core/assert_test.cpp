// A call into a step the game does not have: a failure under the tests' handler, a logged refusal
// in a run of the game, where no handler is installed.
#include "engine/core/assert.hpp"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/log_capture.hpp"

namespace {

// An action whose step is not built when `built` is false: it must not act then.
void Act(bool built, int& acted) {
  if (!built) {
    LW_NOT_BUILT("the test's action");
    return;
  }
  ++acted;
}

// Runs the unbuilt action; true when it stopped its caller by throwing.
bool Threw(int& acted) {
  try {
    Act(false, acted);
  } catch (const std::logic_error&) {
    return true;
  }
  return false;
}

TEST(NotBuiltTest, InARunOfTheGameItLogsAnErrorLineAndTheActionIsRefused) {
  engine::AssertHandler tests = engine::SetAssertHandler(nullptr);
  test_support::LogCapture log;
  int acted = 0;
  const bool threw = Threw(acted);
  engine::SetAssertHandler(tests);
  EXPECT_FALSE(threw) << "the game goes on";
  EXPECT_EQ(acted, 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Has("[error]")) << log.out.str();
  EXPECT_TRUE(log.Has("not built yet: the test's action")) << log.out.str();
  EXPECT_TRUE(log.Has("refused")) << log.out.str();
}

TEST(NotBuiltTest, UnderTheTestsHandlerItIsReportedAndStopsTheCaller) {
  std::string reported;
  engine::AssertHandler tests =
      engine::SetAssertHandler([&](const char*, const std::string& m, const char*, int) { reported = m; });
  int acted = 0;
  const bool threw = Threw(acted);
  engine::SetAssertHandler(tests);
  EXPECT_TRUE(threw);
  EXPECT_EQ(acted, 0);
  EXPECT_EQ(reported, "not built yet: the test's action");
}

}  // namespace
