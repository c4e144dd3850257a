/*
 * Lets a test compare the order of lifecycle calls across several components, by pointing their
 * recorders at one StepLog and reading the entries back as text.
 */
#pragma once
// A component that writes each step it receives into a shared log, for lifecycle tests.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace test_support {

struct StepLog {
  std::vector<std::string> entries;
  void Add(const std::string& who, const char* step) { entries.push_back(who + "." + step); }
  std::string Joined() const {
    std::string s;
    // Entries "a.Awake" and "a.Start" give "a.Awake a.Start", with no leading space.
    for (auto& e : entries) s += (s.empty() ? "" : " ") + e;
    return s;
  }
  void Clear() { entries.clear(); }
};

class Recorder : public engine::Component {
  LW_COMPONENT(Recorder, engine::Component)

 public:
  // Not owned; while null, nothing is recorded. The log must outlive the component, because
  // OnDestroy still writes to it.
  StepLog* log = nullptr;
  std::string label;  // defaults to the object's name
  bool recordUpdates = true;

  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override {
    if (recordUpdates) Add("Update");
  }
  void LateUpdate() override {
    if (recordUpdates) Add("LateUpdate");
  }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }

 private:
  void Add(const char* step) {
    if (log) log->Add(label.empty() ? name() : label, step);
  }
};

}  // namespace test_support
