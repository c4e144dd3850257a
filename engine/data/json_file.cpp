#include "engine/data/json_file.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/platform/paths.hpp"

namespace engine::data {

std::string CheckAssetRelativePath(std::string_view relative) {
  if (relative.empty()) return "an asset path cannot be empty";
  const std::filesystem::path p{std::string(relative)};
  if (p.is_absolute() || relative.front() == '/') return "an asset path must be relative to the asset folder";
  for (const auto& part : p)
    if (part == "..") return "an asset path cannot leave the asset folder (\"..\")";
  return {};
}

namespace {

// Line and column (both from 1) of a byte offset, counted in bytes.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// The part of a parser message after its position ("syntax error while parsing ...").
std::string ParserDetail(const std::string& what) {
  const size_t column = what.find("column ");
  const size_t colon = column == std::string::npos ? what.find(": ") : what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

LoadStatus ReadJsonAsset(const std::string& relative, nlohmann::json& out) {
  if (std::string why = CheckAssetRelativePath(relative); !why.empty()) return LoadStatus::Fail(relative, "", why);
  const std::filesystem::path file = platform::AssetPath(relative);
  std::ifstream in(file, std::ios::binary);
  if (!in) return LoadStatus::Fail(relative, "", "file not found (looked for " + file.string() + ")");
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
    out = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // byte is one past the offending character.
    const auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    return LoadStatus::Fail(relative, "",
                            "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                                ": " + ParserDetail(e.what()));
  }
  return {};
}

std::shared_ptr<const nlohmann::json> ReadJsonAssetCached(const std::string& relative, LoadStatus& status) {
  struct Entry {
    std::filesystem::file_time_type stamp;
    std::uintmax_t size = 0;
    std::shared_ptr<const nlohmann::json> json;
  };
  static std::map<std::string, Entry> cache;
  status = {};
  if (std::string why = CheckAssetRelativePath(relative); !why.empty()) {
    status = LoadStatus::Fail(relative, "", why);
    return nullptr;
  }
  const std::filesystem::path file = platform::AssetPath(relative);
  std::error_code ec;
  const auto stamp = std::filesystem::last_write_time(file, ec);
  const auto size = ec ? 0 : std::filesystem::file_size(file, ec);
  const std::string key = file.string();
  if (!ec) {
    if (auto it = cache.find(key); it != cache.end() && it->second.stamp == stamp && it->second.size == size)
      return it->second.json;
  }
  auto json = std::make_shared<nlohmann::json>();
  status = ReadJsonAsset(relative, *json);
  if (!status.ok) {
    cache.erase(key);
    return nullptr;
  }
  if (!ec) cache[key] = Entry{stamp, size, json};
  return json;
}

std::string PointerStep(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace engine::data
