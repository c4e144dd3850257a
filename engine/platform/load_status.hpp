#pragma once
// The outcome of reading a data file. A failed load names the file, the JSON pointer of the value
// at fault and what was expected there, and has created nothing.
#include <string>

namespace engine::platform {

struct LoadStatus {
  bool ok = true;
  std::string file;     // asset-relative, e.g. "scenes/Game.json"
  std::string path;     // JSON pointer, e.g. "/objects/3/components/1/fields/speed"; empty for the whole file
  std::string what;     // what is wrong and what was expected
  std::string message;  // all of the above in one line, for logs and tests

  explicit operator bool() const { return ok; }

  static LoadStatus Fail(std::string file, std::string path, std::string what) {
    LoadStatus s;
    s.ok = false;
    s.file = std::move(file);
    s.path = std::move(path);
    s.what = std::move(what);
    s.message = s.file + (s.path.empty() ? "" : " " + s.path) + ": " + s.what;
    return s;
  }
};

}  // namespace engine::platform
