/*
 * Turns the command line into an Options value in one left-to-right pass, stopping at the first
 * bad argument with a message and no options. Numbers are converted by strict helpers that refuse
 * trailing text, and the asset folder is looked up on disk during parsing. A repeated flag
 * overwrites its earlier value.
 */
#include "app/options.hpp"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {
namespace {
bool ParseDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it cannot use, so "1.5s" leaves end on the "s" and fails.
  // Empty text would also leave end on the terminator, hence its own test; the last comparison
  // refuses negatives and NaN.
  return !s.empty() && end && *end == '\0' && out >= 0;
}
// Why `folder` cannot be read before the shipped assets; empty when it can.
std::string CheckAssetFolder(const std::string& folder) {
  if (folder.empty()) return "--assets needs a folder";
  std::error_code ec;
  const auto status = std::filesystem::status(folder, ec);
  // Tested before ec, which may also be set for a missing path, so that case gets the plainer
  // message.
  if (status.type() == std::filesystem::file_type::not_found) return "--assets " + folder + ": no such folder";
  if (ec) return "--assets " + folder + ": " + ec.message();
  if (!std::filesystem::is_directory(status)) return "--assets " + folder + ": not a folder";
  return {};
}

template <class T>
bool ParseInt(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // Both halves matter: "12x" converts without an error but stops before the end, while a number
  // too large for T sets ec.
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string Usage() {
  return "usage: larkwood [--headless] [--seconds S] [--frames N] [--seed N] [--data-dir DIR]\n"
         "                [--script FILE] [--screenshot FILE --at S] [--services FILE]\n"
         "                [--locale CODE] [--log-events FILE] [--scene NAME] [--assets DIR] [--help]\n"
         "                [--frame-times FILE]";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps i past the value it takes, so the loop does not read it again as a flag; a value
    // starting with dashes is taken as it stands.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        *error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seconds") {
      double d;
      // A message already set by value() is kept, so a missing value and a malformed one read
      // differently. This relies on the caller passing an empty, non-null error string.
      if (!value(v) || !ParseDouble(v, d)) return *error = error->empty() ? "--seconds needs a number" : *error, std::nullopt;
      o.seconds = d;
    } else if (a == "--frames") {
      long n;
      // Zero is accepted and ends the run before its first frame.
      if (!value(v) || !ParseInt(v, n) || n < 0) return *error = error->empty() ? "--frames needs a count" : *error, std::nullopt;
      o.frames = n;
    } else if (a == "--seed") {
      if (!value(v) || !ParseInt(v, o.seed)) return *error = error->empty() ? "--seed needs a number" : *error, std::nullopt;
    } else if (a == "--at") {
      if (!value(v) || !ParseDouble(v, o.screenshotAt)) return *error = error->empty() ? "--at needs seconds" : *error, std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--services") {
      if (!value(o.services)) return std::nullopt;
    } else if (a == "--locale") {
      if (!value(o.locale)) return std::nullopt;
    } else if (a == "--log-events") {
      if (!value(o.logEvents)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--frame-times") {
      if (!value(o.frameTimes)) return std::nullopt;
    } else if (a == "--assets") {
      if (!value(o.assets)) return std::nullopt;
      if (std::string why = CheckAssetFolder(o.assets); !why.empty()) return *error = std::move(why), std::nullopt;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      *error = "unknown flag " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
