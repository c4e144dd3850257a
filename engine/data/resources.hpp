#pragma once
// Resources loaded by name: assets/resources/<name>.json ("GameGlobalSettings"), read once and
// kept. A missing or faulty file is not kept, so it is looked for again on the next use.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/fields.hpp"
#include "engine/data/json_fields.hpp"
#include "engine/data/load_status.hpp"
#include "engine/platform/json_file.hpp"

namespace engine::data {

// The parsed file, or null with `status` (when given) saying why. The pointer stays valid until
// ClearResourceCache.
const nlohmann::json* LoadResource(std::string_view name, LoadStatus* status = nullptr);

// Forgets every kept resource (tests that switch asset folders, a reload).
void ClearResourceCache();

// A resource read into a record with a static Describe; `out` changes only on success.
template <class T>
  requires DescribedRecord<T>
LoadStatus LoadResourceInto(std::string_view name, T& out) {
  LoadStatus status;
  const nlohmann::json* json = LoadResource(name, &status);
  if (!json) return status;
  return LoadRecord(*json, out, "resources/" + std::string(name) + ".json");
}

// A data file outside the resource folder (a settings file, a file given on the command line)
// read into a record the same way: `shown` names it in the status; `out` changes only on success.
template <class T>
  requires DescribedRecord<T>
LoadStatus LoadRecordFile(const std::filesystem::path& file, const std::string& shown, T& out) {
  nlohmann::json json;
  if (LoadStatus status = platform::ReadJsonFile(file, shown, json); !status.ok) return status;
  return LoadRecord(json, out, shown);
}

}  // namespace engine::data
