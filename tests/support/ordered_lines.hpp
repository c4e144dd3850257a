#pragma once
// Reading a run's timed lines for steps in order. A step is a line's whole text, or a text with one
// '*' that matches anything between its two ends.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/timed_log.hpp"

namespace test_support {

inline bool MatchesStep(const std::string& text, const std::string& step) {
  const size_t star = step.find('*');
  if (star == std::string::npos) return text == step;
  return text.starts_with(step.substr(0, star)) && text.ends_with(step.substr(star + 1));
}

// Each step at or after the one before it, none earlier than `at`; the time of the last, or -1.
// A missing step fails the test, with `dump()` to show what the run logged.
inline double ExpectInOrder(const std::vector<TimedLine>& lines, const std::vector<std::string>& steps, double at,
                            const std::function<std::string()>& dump) {
  size_t from = 0;
  for (const std::string& step : steps) {
    size_t k = from;
    while (k < lines.size() && !(lines[k].t >= at && MatchesStep(lines[k].text, step))) ++k;
    EXPECT_LT(k, lines.size()) << "missing after t=" << at << ": " << step << "\n" << dump();
    if (k == lines.size()) return -1;
    at = lines[k].t;
    from = k + 1;
  }
  return at;
}

}  // namespace test_support
