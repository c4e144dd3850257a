/*
 * Pins the text SecondToMinute gives: 65 reads "01:05", and 6000 reads "100:00", since minutes do
 * not roll over into hours.
 */
#include <gtest/gtest.h>

#include "game/core/utils.hpp"

namespace {

TEST(UtilsTest, SecondToMinutePadsMinutesBelowTenAndSecondsBelowTen) {
  const std::pair<int, const char*> cases[] = {
      {0, "00:00"},   {9, "00:09"},   {59, "00:59"},   {60, "01:00"},     {65, "01:05"},
      {599, "09:59"}, {600, "10:00"}, {3599, "59:59"}, {6000, "100:00"},
  };
  for (auto [sec, text] : cases) EXPECT_EQ(game::Utils::SecondToMinute(sec), text) << sec;
}

}  // namespace
