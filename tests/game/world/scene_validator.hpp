#pragma once
// Checks a scene file against what the game's code expects of it: the file loads (every
// reference resolves, every type and field is known), every object name the code compares is
// there exactly once where the code looks for it, the spawner's pools hold templates of the
// types their users cast to, every string key a label asks for exists in every language, and
// every sound the game names has a clip.
//
// Checks that need a class which has not been written yet are counted as pending instead of
// failing; they start to bite as soon as the class is registered.
#include <filesystem>
#include <string>
#include <vector>

namespace world_test {

struct ValidationReport {
  std::vector<std::string> problems;  // each names the file and what is wrong
  std::vector<std::string> pending;   // checks waiting for a class that does not exist yet
  bool ok() const { return problems.empty(); }
  std::string Joined() const;
};

// `sceneFile` is a scene JSON file; templates it uses, the string tables and the clips come from
// the game's asset folders. Needs a current world with physics installed (for the layer names).
ValidationReport ValidateScene(const std::filesystem::path& sceneFile);

}  // namespace world_test
