/*
 * Loads a JSON file from disk and reads typed values out of it, reporting failures as text that
 * names the file and a place in it. ReadJsonFile vets the path, the kind of file and its size,
 * reads the bytes and hands them to ParseJsonText, which measures the nesting before the parser
 * runs. JsonChecker then reads values from the parsed result. It keeps one status across calls:
 * after the first failure its reads and checks return false and leave their outputs alone, so a
 * caller may run many and look at the status once.
 */
#include "engine/platform/json_file.hpp"

#include <fstream>
#include <limits>
#include <iterator>
#include <system_error>

namespace engine::platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Line and column (both from 1) of a byte offset, counted in bytes.
std::pair<size_t, size_t> LineAndColumn(std::string_view text, size_t byte) {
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

std::string At(std::string_view text, size_t byte) {
  const auto [line, column] = LineAndColumn(text, byte);
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The part of a parser message after its id and position ("syntax error while parsing ...").
std::string ParserDetail(const std::string& what) {
  const size_t column = what.find("column ");
  const size_t colon = column == std::string::npos ? what.find(": ") : what.find(": ", column);
  if (colon != std::string::npos) return what.substr(colon + 2);
  const size_t id = what.starts_with("[json.exception.") ? what.find("] ") : std::string::npos;
  return id == std::string::npos ? what : what.substr(id + 2);
}

// Where the number an overflow message quotes ("... parsing '1e400'") first stands in the text.
std::string NumberAt(std::string_view text, const std::string& what) {
  // The 9 is the length of "parsing '". A message without a quoted number gives an empty string,
  // and the error then goes out without a position.
  const size_t open = what.find("parsing '");
  const size_t close = open == std::string::npos ? open : what.find('\'', open + 9);
  if (close == std::string::npos) return {};
  const size_t at = text.find(what.substr(open + 9, close - open - 9));
  return at == std::string_view::npos ? std::string() : " at " + At(text, at);
}

// The byte where arrays and objects first nest deeper than the limit, or npos. Brackets inside
// strings do not count; the text need not be valid JSON (the parser judges that afterwards).
size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // An escaped character is skipped whatever it is, so in "a\\" the second backslash does not
      // hide the closing quote.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Depth is raised before the comparison, so exactly kMaxJsonDepth levels pass and the next
      // opening bracket is the one reported. Stray closing brackets stop at zero; counting below
      // it would let later text nest past the limit.
      if (++depth > kMaxJsonDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::string CheckPathLength(const fs::path& path) {
  const std::string whole = path.string();
  if (whole.size() > 4096) return "the path is " + std::to_string(whole.size()) + " bytes long, over 4096";
  for (const auto& part : path)
    if (part.string().size() > 255)
      return "a name in the path is " + std::to_string(part.string().size()) + " bytes long, over 255";
  return {};
}

LoadStatus ParseJsonText(std::string_view text, const std::string& shown, json& out) {
  if (const size_t deep = TooDeepAt(text); deep != std::string_view::npos)
    return LoadStatus::Fail(shown, "",
                            "arrays and objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at " +
                                At(text, deep));
  try {
    // A throwing parse never reaches the assignment, so `out` keeps its old value on failure.
    out = json::parse(text);
  } catch (const json::parse_error& e) {
    // byte is one past the offending character.
    return LoadStatus::Fail(shown, "", "malformed JSON at " + At(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
                                           ParserDetail(e.what()));
  } catch (const json::exception& e) {
    // A number beyond the range of a double ("1e400") is an out_of_range error.
    return LoadStatus::Fail(shown, "", "unreadable JSON value" + NumberAt(text, e.what()) + ": " + ParserDetail(e.what()));
  }
  return {};
}

LoadStatus ReadJsonFile(const fs::path& file, const std::string& shown, json& out) {
  // Comes before any question to the file system: an overlong name would make status fail and be
  // reported as a file not found.
  if (std::string why = CheckPathLength(file); !why.empty()) return LoadStatus::Fail(shown, "", why);
  std::error_code ec;
  const fs::file_status st = fs::status(file, ec);
  // Any error from status ends here, not only a missing file. Links are followed, so a link to a
  // regular file is accepted.
  if (ec || !fs::exists(st)) return LoadStatus::Fail(shown, "", "file not found (looked for " + file.string() + ")");
  if (fs::is_directory(st))
    return LoadStatus::Fail(shown, "", "expected a JSON file, found a folder (" + file.string() + ")");
  // Turned away before opening, since opening a pipe can block until something writes to it.
  if (!fs::is_regular_file(st))
    return LoadStatus::Fail(shown, "", "expected a JSON file, found something else (" + file.string() + ")");
  const std::uintmax_t size = fs::file_size(file, ec);
  if (!ec && size > kMaxJsonFileBytes)
    return LoadStatus::Fail(shown, "", "the file is " + std::to_string(size) + " bytes, over the " +
                                           std::to_string(kMaxJsonFileBytes) + " a data file may have");
  std::ifstream in(file, std::ios::binary);
  if (!in) return LoadStatus::Fail(shown, "", "cannot be read (" + file.string() + ")");
  std::string text;
  try {
    // A read error (EIO, a file turned into a folder meanwhile) throws out of the stream buffer.
    in.exceptions(std::ios::badbit);
    // When file_size fails it returns the largest uintmax_t, so the size is used only without an
    // error; the read goes on without it.
    if (!ec) text.reserve(static_cast<size_t>(size));
    // The last, short read fails but still has a count, so its bytes are kept: 20000 bytes arrive
    // as 16384, then 3616, then a read of 0 ends the loop. Reaching the end sets no badbit and so
    // does not throw.
    char block[1 << 14];
    while (in.read(block, sizeof block) || in.gcount() > 0) text.append(block, static_cast<size_t>(in.gcount()));
  } catch (const std::exception& e) {
    return LoadStatus::Fail(shown, "", "cannot be read (" + file.string() + "): " + e.what());
  }
  return ParseJsonText(text, shown, out);
}

std::string JsonTypeName(const json& j) {
  // Integers go first because is_number is true for them too.
  if (j.is_number_integer()) return "an integer";
  if (j.is_number()) return "a number";
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "something else";
  }
}

bool JsonChecker::Fail(const std::string& path, std::string what) {
  // Only the first failure is kept. The result is false in either case, so callers can return it
  // directly.
  if (status_.ok) status_ = LoadStatus::Fail(file_, path, std::move(what));
  return false;
}

bool JsonChecker::Expected(const std::string& path, const json& got, const char* expected) {
  return Fail(path, std::string("expected ") + expected + ", got " + JsonTypeName(got));
}

bool JsonChecker::Read(const json& v, const std::string& path, bool& out) {
  if (!ok()) return false;
  if (!v.is_boolean()) return Expected(path, v, "true or false");
  out = v.get<bool>();
  return true;
}

bool JsonChecker::Read(const json& v, const std::string& path, int& out) {
  if (!ok()) return false;
  // Unsigned values are compared as unsigned: 18446744073709551615 turned into int64_t would be -1
  // and seem to fit. 2147483647 passes here, while 2147483648 skips the signed branch as well and
  // gets the 32-bit message. 3.0 is not an integer to the parser and is refused.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
    out = static_cast<int>(v.get<std::uint64_t>());
    return true;
  }
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    const std::int64_t n = v.get<std::int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
      out = static_cast<int>(n);
      return true;
    }
  }
  if (v.is_number_integer()) return Fail(path, "expected an integer that fits in 32 bits, got " + v.dump());
  return Expected(path, v, "an integer");
}

bool JsonChecker::Read(const json& v, const std::string& path, double& out) {
  if (!ok()) return false;
  if (!v.is_number()) return Expected(path, v, "a number");
  out = v.get<double>();
  return true;
}

bool JsonChecker::Read(const json& v, const std::string& path, float& out) {
  double d = 0;
  if (!Read(v, path, d)) return false;
  // Checked before the cast, as converting a double beyond float's range is undefined. 1e39 fails
  // here though it is a valid double.
  if (d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max())
    return Fail(path, "expected a number in float range, got " + v.dump());
  out = static_cast<float>(d);
  return true;
}

bool JsonChecker::Read(const json& v, const std::string& path, std::string& out) {
  if (!ok()) return false;
  if (!v.is_string()) return Expected(path, v, "a string");
  out = v.get<std::string>();
  return true;
}

bool JsonChecker::ExpectObject(const json& v, const std::string& path) {
  if (!ok()) return false;
  return v.is_object() || Expected(path, v, "an object");
}

bool JsonChecker::ExpectArray(const json& v, const std::string& path) {
  if (!ok()) return false;
  return v.is_array() || Expected(path, v, "an array");
}

template <class T>
bool JsonChecker::OptionalOf(const json& object, std::string_view key, const std::string& path, T& out) {
  // Needed even for an absent key, which would otherwise return true after an earlier failure.
  if (!ok()) return false;
  if (!object.is_object()) return Expected(path, object, "an object");
  const auto it = object.find(key);
  // An absent key succeeds and leaves `out` as it was, so the caller's default stands. A key
  // present with null is not absent and fails the type check. Key "a/b" under "/x" is reported as
  // "/x/a~1b".
  return it == object.end() || Read(*it, path + "/" + PointerStep(key), out);
}

bool JsonChecker::Optional(const json& o, std::string_view k, const std::string& p, bool& out) {
  return OptionalOf(o, k, p, out);
}
bool JsonChecker::Optional(const json& o, std::string_view k, const std::string& p, int& out) {
  return OptionalOf(o, k, p, out);
}
bool JsonChecker::Optional(const json& o, std::string_view k, const std::string& p, float& out) {
  return OptionalOf(o, k, p, out);
}
bool JsonChecker::Optional(const json& o, std::string_view k, const std::string& p, double& out) {
  return OptionalOf(o, k, p, out);
}
bool JsonChecker::Optional(const json& o, std::string_view k, const std::string& p, std::string& out) {
  return OptionalOf(o, k, p, out);
}

std::string PointerStep(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  // One pass over the key keeps the "~" written for a slash from being escaped again: "a/b~c"
  // becomes "a~1b~0c".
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

}  // namespace engine::platform
