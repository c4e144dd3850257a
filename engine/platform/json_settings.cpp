/*
 * Parses a whole file as JSON and lets only an object through, turning open, syntax and type
 * failures into a short text instead of an exception.
 */
#include "engine/platform/json_settings.hpp"

#include <fstream>

namespace engine::platform {

std::optional<nlohmann::json> ReadJsonObjectFile(const std::filesystem::path& file, std::string* why) {
  auto fail = [&](std::string text) -> std::optional<nlohmann::json> {
    // The reason is optional: a null `why` still gets the nullopt.
    if (why) *why = std::move(text);
    return std::nullopt;
  };
  std::ifstream in(file);
  if (!in) return fail("cannot be opened");
  nlohmann::json j;
  try {
    in >> j;
  } catch (const nlohmann::json::exception& e) {
    return fail(std::string("not valid JSON: ") + e.what());
  }
  if (!j.is_object()) return fail("expected an object");
  return j;
}

}  // namespace engine::platform
