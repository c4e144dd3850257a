#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<double> seconds;        // stop after this much real (window) or frame (headless) time
  std::optional<long> frames;           // stop after this many frames
  unsigned long seed = 1;
  std::string dataDir;
  std::string script;
  std::string screenshot;
  double screenshotAt = 0;              // s
  std::string services;
  std::string locale;
  std::string logEvents;                // the event journal's file; empty: none
  std::string scene;
  std::string frameTimes;               // CSV of per-frame costs; empty: none
  std::string assets;                   // an existing folder whose files are read before the shipped assets
  bool help = false;                    // print the usage and stop
  double headlessDt = 1.0 / 60.0;       // s per headless frame
};

// Parses argv; on a bad flag returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
std::string Usage();

}  // namespace app
