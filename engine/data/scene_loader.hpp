#pragma once
// Loading scene files (assets/scenes/<name>.json) into the current world. An asynchronous load
// builds its scene held, so that no object wakes, and activates it once allowed; a single-scene
// load then unloads every other scene but the objects kept with DontDestroyOnLoad.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/load_status.hpp"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace engine::data {

enum class LoadSceneMode {
  Single,    // the loaded scene replaces every other scene and becomes the active one
  Additive,  // the loaded scene joins the others
};

class SceneLoading;

class SceneLoadOperation {
 public:
  // While false, the built scene waits at progress 0.9 with none of its objects awake, and the
  // loads asked for after this one wait behind it.
  bool allowSceneActivation = true;

  float progress() const { return progress_; }  // 0 until built, 0.9 while held, 1 once done
  bool isDone() const { return done_; }         // activated, or failed (see status)
  const LoadStatus& status() const { return status_; }
  const std::string& sceneName() const { return name_; }
  Scene* scene() const { return scene_; }  // held while waiting, live once done; null on failure

 private:
  friend class SceneLoading;
  SceneLoadOperation(std::string name, LoadSceneMode mode) : name_(std::move(name)), mode_(mode) {}
  std::string name_;
  LoadSceneMode mode_;
  float progress_ = 0.f;
  bool done_ = false;
  LoadStatus status_;
  Scene* scene_ = nullptr;
};

// Starts a load in the current world. The scene is read and built at the start of the next
// frame; it activates at the start of the first frame that finds allowSceneActivation set. A
// faulty file ends the operation with its status set, having created nothing.
std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

// Starts reading, on a thread of its own, the files of the scene `name` and of everything it leads
// to, so that a later load of it finds them parsed; the load waits for the read. Nothing else
// changes: a file that cannot be read is reported by the load as it would be.
void ReadSceneAhead(std::string_view name);

// Reads and builds a scene at once and returns the outcome. Called between frames (start-up,
// tests) it also activates it at once; called during a frame, where the caller may belong to a
// scene about to be unloaded, the swap happens at the start of the next frame. On a fault
// nothing changes.
LoadStatus LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

// Told, process-wide, as a load has built its scene held, before any of its objects wakes (an
// asynchronous load may wait many frames before it activates): a module may start, on other
// threads, work that the scene's objects will ask for when they wake, as long as it checks the
// scene as it wakes and nothing the scene does depends on it.
using SceneBuiltListener = std::function<void(World& world, Scene& held, LoadSceneMode mode)>;
void AddSceneBuiltListener(SceneBuiltListener listener);

// Told when a load makes another scene the active one: the previous active scene's name (empty
// when there was none) and the new scene, after its objects have woken.
using SceneChangedListener = std::function<void(const std::string& previous, Scene& current)>;
int AddSceneChangedListener(SceneChangedListener listener);
void RemoveSceneChangedListener(int id);

}  // namespace engine::data
