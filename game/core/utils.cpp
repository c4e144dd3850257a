#include "game/core/utils.hpp"

namespace game {

std::string Utils::SecondToMinute(int sec) {
  const int minutes = sec / 60;
  const int seconds = sec % 60;
  std::string m = sec < 600 ? "0" + std::to_string(minutes) : std::to_string(minutes);
  std::string s = seconds < 10 ? "0" + std::to_string(seconds) : std::to_string(seconds);
  return m + ":" + s;
}

}  // namespace game
