#pragma once
// Building objects from scene and template files. Everything is built into a held scene, so no
// step of any component runs while the file is read, and a fault anywhere unloads that scene:
// a load either makes the whole tree or nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/load_status.hpp"

namespace engine {
class GameObject;
class Scene;
class Transform;
class World;
}  // namespace engine

namespace engine::data {

// Levels of objects one build may nest, counted down the whole chain of templates it uses, each
// file's own levels included: each file's nesting is also held under the JSON depth limit, but a
// chain of files could otherwise nest without end.
inline constexpr int kMaxObjectDepth = 256;

struct HeldScene {
  LoadStatus status;
  Scene* scene = nullptr;  // held (not live) on success; null on failure
};

// Builds a parsed scene document ({"objects": [...]}) into a new held scene named `name`.
// `file` names the document in messages. The world's active scene is left as it was.
HeldScene BuildHeldScene(World& world, std::string name, const nlohmann::json& document, const std::string& file);

// Told, process-wide, as a scene document is about to be built, of it and every file it leads to
// (the scenes it includes, the templates of all of them), parsed: a module may start reading, on
// other threads, what the scene's objects will ask for when they wake. Nothing the scene does may
// depend on it.
using SceneFilesListener = std::function<void(World& world, const std::vector<const nlohmann::json*>& files)>;
void AddSceneFilesListener(SceneFilesListener listener);

// Reads side by side every file a scene document leads to (the scenes it includes, the templates of
// all of them) into the documents kept across builds, so that a build finds them parsed.
void ReadSceneFiles(const nlohmann::json& document);

struct TemplateInstance {
  LoadStatus status;
  GameObject* root = nullptr;
};

// Makes a live copy of a template file ("templates/Peel.json") under `parent`, or at the root of
// the active scene. Its components wake as any instantiated object's do, with every field set.
TemplateInstance InstantiateTemplate(std::string_view path, Transform* parent = nullptr);

}  // namespace engine::data
