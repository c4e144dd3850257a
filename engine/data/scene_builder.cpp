/*
 * Builds game objects from scene and template documents in passes over one builder. The first pass
 * creates the objects and components, records ids per file and queues the field values; the second
 * loads those values, when every id is known; for scenes a third checks the required references.
 * Work happens in a scene created as not live, which is unloaded on failure, so a half-built tree
 * does not stay in the world. The builder keeps scopes and documents alive throughout, because
 * queued values point into both.
 */
#include "engine/data/scene_builder.hpp"

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/core/assert.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/data/json_fields.hpp"
#include "engine/data/json_file.hpp"
#include "engine/platform/paths.hpp"

namespace engine::data {

using nlohmann::json;

namespace {

// The ids of one file. A template instance's id also opens the ids of its template file, so
// "peel/skin" names the object "skin" inside the instance "peel".
struct Scope {
  struct Entry {
    // The object or component that carries the id; not owned here.
    Object* object = nullptr;
    Scope* nested = nullptr;  // set when the id names a template instance
    std::string path;         // where the id was given, for the duplicate message
  };
  std::string file;
  // Grows with each level of use, since a nested file's text ends with the context of the file
  // that used it. A message can thus be followed back to the top file.
  std::string context;  // appended to messages: where this file was used from
  std::unordered_map<std::string, Entry> ids;
};

// Walks the id path one step at a time, each step in the scope the last one opened. For
// "peel/skin", "peel" is found in the given scope, its nested scope becomes the current one, and
// "skin" is found there and returned. On failure the result is null and the last argument says
// which step broke.
const Scope::Entry* Lookup(const Scope& scope, std::string_view idPath, std::string& what) {
  const Scope* s = &scope;
  const Scope::Entry* entry = nullptr;
  std::string walked;
  size_t start = 0;
  while (true) {
    const size_t slash = idPath.find('/', start);
    const std::string step(
        idPath.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    // Tested only when a further step follows, so an id without a nested scope is fine as the last
    // step. With a plain object "skin", "skin" resolves but "skin/x" ends here.
    if (!s) {
      what = "\"" + walked + "\" is not a template instance, so \"" + std::string(idPath) + "\" names nothing";
      return nullptr;
    }
    auto it = s->ids.find(step);
    if (it == s->ids.end()) {
      what = "no object or component has the id \"" + step + "\" in " + s->file;
      if (!walked.empty()) what += " (reached through \"" + walked + "\")";
      return nullptr;
    }
    entry = &it->second;
    walked += (walked.empty() ? "" : "/") + step;
    if (slash == std::string_view::npos) return entry;
    s = entry->nested;
    start = slash + 1;
  }
}

// Turns the ids written in one file into objects while its queued fields are loaded. It keeps only
// a reference to the scope, so the scope must outlive it.
class ScopeResolver final : public RefResolver {
 public:
  explicit ScopeResolver(const Scope& scope) : scope_(scope) {}
  Object* Resolve(std::string_view id, const RefType& type, std::string& what) override {
    const Scope::Entry* e = Lookup(scope_, id, what);
    if (!e) return nullptr;
    Object* o = e->object;
    if (type.accepts(o)) return o;
    const std::string quoted = "\"" + std::string(id) + "\"";
    const std::string expected = "expected a reference to " + std::string(type.name);
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      // An object id stands for its first component of the wanted type; "any component" would
      // silently pick the Transform, so it needs a component id.
      if (type.name == Component::kTypeName) {
        what = expected + ", but " + quoted + " names an object: give the id of one of its components";
        return nullptr;
      }
      // The components are tried in the order the object holds them, so with two of a fitting type
      // the first wins; a component id picks the other.
      for (const auto& c : go->components())
        if (type.accepts(c.get())) return c.get();
      what = expected + ", but object " + quoted + " has no " + std::string(type.name);
      return nullptr;
    }
    what = expected + ", but " + quoted + " is a " + std::string(o->TypeName());
    return nullptr;
  }

 private:
  const Scope& scope_;
};

// Editable transform values, loaded through the field loader so that types are checked and a
// template instance may set only some of them.
struct TransformValues {
  // These defaults are replaced before loading: ApplyObjectKeys fills the record with the object's
  // current values, so keys left out keep them.
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 scale{1.f};
  static void Describe(Fields<TransformValues>& f) {
    f("position", &TransformValues::position)("rotation", &TransformValues::rotation)("scale", &TransformValues::scale);
  }
};

constexpr std::array kObjectKeys = {"id",     "name",      "tag",        "layer",   "active",
                                    "static", "transform", "components", "children"};
// The object keys plus "template" and "overrides". The presence of "template" picks this list, so
// "overrides" on a plain object is refused as an unknown key.
constexpr std::array kInstanceKeys = {"id",     "template",  "name",      "tag",        "layer",   "active",
                                      "static", "transform", "overrides", "components", "children"};
constexpr std::array kComponentKeys = {"type", "id", "enabled", "fields"};

template <size_t N>
std::string Allowed(const std::array<const char*, N>& keys) {
  std::string out;
  for (const char* k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
  return out;
}

template <size_t N>
bool IsAllowed(const std::array<const char*, N>& keys, std::string_view key) {
  return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == std::string_view(k); });
}

std::string TypeOf(const json& j) { return platform::JsonTypeName(j); }

// The template files an object of a scene or template file names, its children's included.
void TemplatesOfNode(const json& node, std::vector<std::string>& out) {
  if (!node.is_object()) return;
  // Wrongly typed values are skipped without a message here and in LinksOfScene, because the build
  // checks the same keys and reports them with their place in the file.
  if (auto t = node.find("template"); t != node.end() && t->is_string()) out.push_back(t->get<std::string>());
  if (auto children = node.find("children"); children != node.end() && children->is_array())
    for (const json& child : *children) TemplatesOfNode(child, out);
}

// The scenes a scene document includes and the templates its objects name.
void LinksOfScene(const json& doc, std::vector<std::string>& out) {
  // Only the direct links are gathered; the prefetch calls back for each file read, which is how
  // includes of includes and templates of templates are reached.
  if (!doc.is_object()) return;
  if (auto include = doc.find("include"); include != doc.end() && include->is_array())
    for (const json& name : *include)
      if (name.is_string()) out.push_back("scenes/" + name.get<std::string>() + ".json");
  if (auto objects = doc.find("objects"); objects != doc.end() && objects->is_array())
    for (const json& node : *objects) TemplatesOfNode(node, out);
}

std::vector<SceneFilesListener>& SceneFilesListeners() {
  // Created on first use, so a listener may be added from another file's static initialiser.
  static std::vector<SceneFilesListener> listeners;
  return listeners;
}

// Every file a scene document leads to, read side by side before the build reads them one by one.
std::vector<std::shared_ptr<const json>> PrefetchSceneFiles(const json& doc) {
  std::vector<std::string> files;
  LinksOfScene(doc, files);
  return PrefetchJsonAssets(files, [](const json& file, std::vector<std::string>& out) {
    // A scene file holds "objects"; a template file is one object.
    if (file.is_object() && file.contains("objects")) {
      LinksOfScene(file, out);
    } else {
      TemplatesOfNode(file, out);
    }
  });
}

// Holds the state of one build. The calls must run in order: first BuildDocument or BuildTemplate,
// then LoadPendingFields, then CheckRequiredFields where wanted, each only if the one before
// succeeded. After a failure, status() tells why and the builder is done.
class Builder {
 public:
  Builder(World& world, Scene& scene) : world_(world), scene_(scene) {}

  // The reference stays good for the life of the builder, since adding at the end of a deque does
  // not move its elements.
  Scope& NewScope(std::string file, std::string context) {
    scopes_.push_back(Scope{std::move(file), std::move(context), {}});
    return scopes_.back();
  }

  bool BuildDocument(const json& doc, Scope& scope) {
    if (!doc.is_object()) return Fail(scope, "", "expected a scene object {\"objects\": [...]}, got " + TypeOf(doc));
    // Keys are checked before anything is built, so a misspelt one is reported rather than
    // ignored.
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "objects" && it.key() != "include")
        return Fail(scope, "/" + PointerStep(it.key()),
                    "unknown key \"" + it.key() + "\" (expected: include, objects)");
    auto objects = doc.find("objects");
    if (objects == doc.end()) return Fail(scope, "", "a scene needs an \"objects\" array");
    if (!objects->is_array()) return Fail(scope, "/objects", "expected an array of objects, got " + TypeOf(*objects));
    if (auto include = doc.find("include"); include != doc.end() && !BuildIncludes(*include, scope)) return false;
    for (size_t i = 0; i < objects->size(); ++i)
      if (!BuildNode((*objects)[i], "/objects/" + std::to_string(i), scope, nullptr)) return false;
    return true;
  }

  // The scenes a scene includes are built first, in order, into the same scene; each keeps its
  // own ids, so the including file neither sees nor clashes with them.
  bool BuildIncludes(const json& include, Scope& scope) {
    if (!include.is_array()) return Fail(scope, "/include", "expected an array of scene names, got " + TypeOf(include));
    // The including file stays on the stack while its includes are built. It is popped only on
    // success, because a failure ends the whole build.
    stack_.push_back(scope.file);
    for (size_t i = 0; i < include.size(); ++i) {
      const std::string where = "/include/" + std::to_string(i);
      if (!include[i].is_string()) return Fail(scope, where, "expected a scene name, got " + TypeOf(include[i]));
      const std::string file = "scenes/" + include[i].get<std::string>() + ".json";
      if (std::string why = CheckAssetRelativePath(file); !why.empty()) return Fail(scope, where, why);
      // If B includes C and C includes B, the stack holds B and C when B comes up again, and the
      // message lists the chain. A scene included twice from separate places is no cycle, as it
      // has left the stack by then; it is built twice.
      if (std::find(stack_.begin(), stack_.end(), file) != stack_.end()) {
        std::string chain;
        for (const auto& f : stack_) chain += f + " → ";
        return Fail(scope, where, "scene includes itself: " + chain + file);
      }
      LoadStatus read;
      std::shared_ptr<const json> doc = Read(file, read);
      const std::string usedFrom = " (scene included by " + scope.file + " " + where + scope.context + ")";
      if (!doc) {
        // Set directly rather than through Fail, so that the status names the file that could not
        // be read and not the one that included it.
        status_ = LoadStatus::Fail(read.file, read.path, read.what + usedFrom);
        return false;
      }
      if (!BuildDocument(*doc, NewScope(file, usedFrom))) return false;
    }
    stack_.pop_back();
    return true;
  }

  // Builds a template file's tree; `from` is the scope and node that asked for it (null at the top).
  GameObject* BuildTemplate(const std::string& file, Scope* from, const std::string& fromPath, Transform* parent,
                            Scope** templateScope) {
    // A cycle, a refused path or a file that does not exist is reported at this place in the using
    // file. A fault inside the template is reported in the template file, with the place of use
    // added.
    const std::string where = fromPath + "/template";
    if (std::find(stack_.begin(), stack_.end(), file) != stack_.end()) {
      std::string chain;
      for (const auto& f : stack_) chain += f + " → ";
      return FailNull(*from, where, "template includes itself: " + chain + file);
    }
    // A file already read in this build has passed these checks. At the top there is no using file
    // to report against, so Read gives the error.
    if (from && !docs_.contains(file)) {
      if (std::string why = CheckAssetRelativePath(file); !why.empty()) return FailNull(*from, where, why);
      std::error_code ec;
      if (!std::filesystem::exists(platform::AssetPath(file), ec))
        return FailNull(*from, where, "template \"" + file + "\" not found");
    }
    LoadStatus read;
    std::shared_ptr<const json> doc = Read(file, read);
    if (!doc) {
      status_ = LoadStatus::Fail(read.file, read.path, read.what + (from ? UsedFrom(*from, fromPath) : ""));
      return nullptr;
    }
    Scope& scope = NewScope(file, from ? UsedFrom(*from, fromPath) : "");
    stack_.push_back(file);
    // The root is built directly under the instance's parent, so a template adds no extra object,
    // and the depth check counts the levels above the instance.
    GameObject* root = BuildNode(*doc, "", scope, parent);
    stack_.pop_back();
    *templateScope = &scope;
    return root;
  }

  // Second pass: every object exists, so handles resolve wherever their target sits in the file.
  bool LoadPendingFields() {
    // The queue order decides which value wins. A template's own fields are queued while it is
    // built and the instance's overrides after that, so if a template sets 5 and the override 8,
    // the 8 is loaded last.
    for (const Pending& p : pending_) {
      // Ids resolve in the file where the value is written. An override in a scene names the
      // scene's objects, although the component it sets comes from the template.
      ScopeResolver resolver(*p.scope);
      LoadStatus s = LoadComponentFields(*p.fields, *p.component, p.scope->file, p.path, &resolver);
      if (!s.ok) {
        status_ = LoadStatus::Fail(s.file, s.path, s.what + p.scope->context);
        return false;
      }
    }
    return true;
  }

  // Third pass: a live object (active with all its parents) refuses a required handle left unset.
  bool CheckRequiredFields() {
    for (const Built& b : built_) {
      // Components under an inactive object are let through, so a part may wait, switched off,
      // with its references still unset.
      if (!ActiveInTree(b.component->gameObject())) continue;
      RequiredCheck check;
      b.component->VisitFields(check);
      if (!check.missing.empty())
        return Fail(*b.scope, b.path + "/fields/" + check.missing,
                    "the required reference \"" + check.missing + "\" of " + std::string(b.component->TypeName()) +
                        " is not set");
    }
    return true;
  }

  const LoadStatus& status() const { return status_; }

 private:
  // Recorded for every component, with or without a "fields" key, because one that sets nothing
  // can still lack a required reference.
  struct Built {
    Component* component;
    std::string path;  // of the component in its file
    Scope* scope;
  };
  // Finds the first required handle left unset.
  struct RequiredCheck final : RefVisitor {
    std::string missing;
    void Visit(std::string_view, RefBase&, const RefType&) override {}
    void VisitRequired(std::string_view name, RefBase& ref, const RefType&) override {
      // Keeps the first name and ignores the rest, so one message is given per failing component.
      // Only a null id counts as unset.
      if (missing.empty() && ref.Id().IsNull()) missing = std::string(name);
    }
    void VisitList(std::string_view, ListAccess&) override {}
    void VisitRecord(std::string_view, RecordAccess&) override {}
  };
  static bool ActiveInTree(const GameObject& go) {
    // The object itself is tested first, then each parent up to the root; one inactive link is
    // enough to answer no.
    for (const Transform* t = &go.transform(); t; t = t->parent())
      if (!t->gameObject().activeSelf()) return false;
    return true;
  }

  struct Pending {
    Component* component;
    // Points into a parsed document rather than copying it. The builder's documents, and the top
    // document held by the caller, must therefore live until the fields are loaded.
    const json* fields;
    std::string path;
    Scope* scope;  // the file the values are written in: its ids, its name in messages
  };

  // A file once per build, however many instances use it; the documents stay while pending values
  // point into them.
  std::shared_ptr<const json> Read(const std::string& file, LoadStatus& status) {
    // A hit leaves the status untouched. It also means one build sees one version of a file, even
    // if the file changes on disk meanwhile.
    if (auto it = docs_.find(file); it != docs_.end()) return it->second;
    std::shared_ptr<const json> doc = ReadJsonAssetCached(file, status);
    if (doc) docs_.emplace(file, doc);
    return doc;
  }

  static std::string UsedFrom(const Scope& from, const std::string& fromPath) {
    // For an instance at index 2 of the top scene this gives " (template used by scenes/Main.json
    // /objects/2)". The path is left out when the template's root is itself an instance.
    return " (template used by " + from.file + (fromPath.empty() ? "" : " " + fromPath) + from.context + ")";
  }

  bool Fail(const Scope& scope, const std::string& path, const std::string& what) {
    // Only the first failure is kept, so a later one cannot hide the cause.
    if (status_.ok) status_ = LoadStatus::Fail(scope.file, path, what + scope.context);
    return false;
  }
  GameObject* FailNull(const Scope& scope, const std::string& path, const std::string& what) {
    Fail(scope, path, what);
    return nullptr;
  }

  // How many objects lie above one made under `parent`, counted up to one past the limit.
  static int LevelsAbove(const Transform* parent) {
    int levels = 0;
    // A null parent gives 0, and a parent that has one object above it gives 2. Stopping just past
    // the limit keeps the walk short however deep the parent sits.
    for (const Transform* t = parent; t && levels <= kMaxObjectDepth; t = t->parent()) ++levels;
    return levels;
  }

  // Builds one object and, by recursion, its children. An instance first gets its template's tree
  // and then goes through the same steps as a plain object, so its own keys are applied on top of
  // the template's.
  GameObject* BuildNode(const json& node, const std::string& path, Scope& scope, Transform* parent) {
    if (!node.is_object()) return FailNull(scope, path, "expected an object, got " + TypeOf(node));
    if (LevelsAbove(parent) >= kMaxObjectDepth)
      return FailNull(scope, path,
                      "objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                          " levels, counting those of the templates above");
    const bool instance = node.contains("template");
    for (auto it = node.begin(); it != node.end(); ++it) {
      const bool known = instance ? IsAllowed(kInstanceKeys, it.key()) : IsAllowed(kObjectKeys, it.key());
      if (!known)
        return FailNull(scope, path + "/" + PointerStep(it.key()),
                        "unknown key \"" + it.key() +
                            "\" (expected one of: " + (instance ? Allowed(kInstanceKeys) : Allowed(kObjectKeys)) + ")");
    }
    static const std::string kDefaultName = "GameObject";
    // Points either at the static default or at the string inside the document; both outlive this
    // call.
    const std::string* name = &kDefaultName;
    if (auto n = node.find("name"); n != node.end()) {
      if (!n->is_string()) return FailNull(scope, path + "/name", "expected a string, got " + TypeOf(*n));
      name = &n->get_ref<const std::string&>();
    }

    GameObject* go = nullptr;
    Scope* nested = nullptr;
    if (instance) {
      const json& t = node["template"];
      if (!t.is_string())
        return FailNull(scope, path + "/template", "expected a template path string, got " + TypeOf(t));
      go = BuildTemplate(t.get<std::string>(), &scope, path, parent, &nested);
      if (!go) return nullptr;
      // Without a "name" key the template root keeps the name its own file gave it.
      if (node.contains("name")) go->SetName(*name);
    } else {
      go = parent ? world_.CreateGameObject(*name, parent) : world_.CreateGameObject(*name, &scene_);
    }

    if (!ApplyObjectKeys(*go, node, path, scope)) return nullptr;
    // The id goes into the scope of the file that writes it. For an instance it carries the
    // template's scope along, which is what lets "peel/skin" reach inside.
    if (auto id = node.find("id"); id != node.end() && !RegisterId(scope, *id, path + "/id", go, nested))
      return nullptr;
    // The nested scope is set here: "overrides" is accepted only next to "template", and a failed
    // template has already returned.
    if (auto o = node.find("overrides"); o != node.end() && !QueueOverrides(*o, path + "/overrides", scope, *nested))
      return nullptr;
    if (auto c = node.find("components"); c != node.end() && !BuildComponents(*go, *c, path + "/components", scope))
      return nullptr;
    if (auto children = node.find("children"); children != node.end()) {
      if (!children->is_array())
        return FailNull(scope, path + "/children", "expected an array of objects, got " + TypeOf(*children));
      // For an instance these children join the ones the template gave its root.
      for (size_t i = 0; i < children->size(); ++i)
        if (!BuildNode((*children)[i], path + "/children/" + std::to_string(i), scope, &go->transform()))
          return nullptr;
    }
    return go;
  }

  // Touches only what the given keys name, so a template instance keeps the rest of its template's
  // settings. A failure may leave earlier keys applied; the caller then gives up the whole scene.
  bool ApplyObjectKeys(GameObject& go, const json& node, const std::string& path, Scope& scope) {
    if (auto tag = node.find("tag"); tag != node.end()) {
      if (!tag->is_string()) return Fail(scope, path + "/tag", "expected a tag string, got " + TypeOf(*tag));
      go.SetTag(tag->get<std::string>());
    }
    if (auto layer = node.find("layer"); layer != node.end()) {
      if (!layer->is_string()) return Fail(scope, path + "/layer", "expected a layer name, got " + TypeOf(*layer));
      const std::optional<int> l = Layers::Find(layer->get<std::string>());
      if (!l) return Fail(scope, path + "/layer", "unknown layer \"" + layer->get<std::string>() + "\"");
      go.SetLayer(*l);
    }
    if (auto active = node.find("active"); active != node.end()) {
      if (!active->is_boolean()) return Fail(scope, path + "/active", "expected true or false, got " + TypeOf(*active));
      go.SetActive(active->get<bool>());
    }
    if (auto marked = node.find("static"); marked != node.end()) {
      if (!marked->is_boolean()) return Fail(scope, path + "/static", "expected true or false, got " + TypeOf(*marked));
      go.SetStatic(marked->get<bool>());
    }
    if (auto t = node.find("transform"); t != node.end()) {
      Transform& tr = go.transform();
      // Starts from the current values. If the template put the object at (1, 2, 3) and the
      // instance gives only "rotation", the position is written back as (1, 2, 3).
      TransformValues values{tr.localPosition(), tr.localRotation(), tr.localScale()};
      StructAccess<TransformValues> access(values);
      LoadStatus s = LoadRecordFields(*t, access, scope.file, path + "/transform", "transform", nullptr);
      // Passed through Fail so that the place of use is added to the message.
      if (!s.ok) return Fail(scope, s.path, s.what);
      tr.SetLocalPosition(values.position);
      tr.SetLocalRotation(values.rotation);
      tr.SetLocalScale(values.scale);
    }
    return true;
  }

  bool RegisterId(Scope& scope, const json& id, const std::string& path, Object* object, Scope* nested) {
    if (!id.is_string() || id.get_ref<const std::string&>().empty())
      return Fail(scope, path, "expected a non-empty id string, got " + (id.is_string() ? "\"\"" : TypeOf(id)));
    const std::string& key = id.get_ref<const std::string&>();
    if (key.find('/') != std::string::npos)
      return Fail(scope, path, "an id cannot contain \"/\": it separates the steps into a template instance");
    // An id already present keeps its first entry, and that entry's path goes into the message.
    // Objects and components share one set of ids per file, so they can clash with each other.
    auto [it, inserted] = scope.ids.try_emplace(key, Scope::Entry{object, nested, path});
    if (!inserted) return Fail(scope, path, "duplicate id \"" + key + "\" (first given at " + it->second.path + ")");
    return true;
  }

  // Keys and values belong to different files: the keys are looked up in the template's scope,
  // while the values are queued with the scope of the file that writes them. For the instance
  // "peel" the key is "skin", not "peel/skin".
  bool QueueOverrides(const json& overrides, const std::string& path, Scope& scope, Scope& templateScope) {
    if (!overrides.is_object())
      return Fail(scope, path, "expected an object of {component id: field values}, got " + TypeOf(overrides));
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      const std::string p = path + "/" + PointerStep(it.key());
      std::string what;
      // Can be looked up at once, because the template's tree and all its ids were finished before
      // its overrides are read.
      const Scope::Entry* e = Lookup(templateScope, it.key(), what);
      if (!e) return Fail(scope, p, what);
      auto* c = dynamic_cast<Component*>(e->object);
      if (!c) return Fail(scope, p, "overrides set component fields, but \"" + it.key() + "\" names an object");
      pending_.push_back({c, &it.value(), p, &scope});
    }
    return true;
  }

  // Creates and attaches the components in list order, but only queues their fields, since a field
  // may refer to an object further down the file.
  bool BuildComponents(GameObject& go, const json& list, const std::string& path, Scope& scope) {
    if (!list.is_array()) return Fail(scope, path, "expected an array of components, got " + TypeOf(list));
    for (size_t i = 0; i < list.size(); ++i) {
      const json& node = list[i];
      const std::string p = path + "/" + std::to_string(i);
      if (!node.is_object()) return Fail(scope, p, "expected a component object, got " + TypeOf(node));
      for (auto it = node.begin(); it != node.end(); ++it)
        if (!IsAllowed(kComponentKeys, it.key()))
          return Fail(scope, p + "/" + PointerStep(it.key()),
                      "unknown key \"" + it.key() + "\" (expected one of: " + Allowed(kComponentKeys) + ")");
      auto type = node.find("type");
      if (type == node.end()) return Fail(scope, p, "a component needs a \"type\"");
      if (!type->is_string()) return Fail(scope, p + "/type", "expected a component type name, got " + TypeOf(*type));
      const std::string& typeName = type->get_ref<const std::string&>();
      // Refused because each object already has its Transform, whose values ApplyObjectKeys sets.
      if (typeName == Transform::kTypeName)
        return Fail(scope, p + "/type", "the Transform is set by the object's \"transform\" key");
      std::unique_ptr<Component> component = ComponentRegistry::Get().Create(typeName);
      if (!component) return Fail(scope, p + "/type", "unknown component type \"" + typeName + "\"");
      if (auto enabled = node.find("enabled"); enabled != node.end()) {
        if (!enabled->is_boolean())
          return Fail(scope, p + "/enabled", "expected true or false, got " + TypeOf(*enabled));
        // Set before the component is attached, so it joins the object already in its wanted
        // state.
        component->SetEnabled(enabled->get<bool>());
      }
      // Ownership passes to the object; the plain pointer kept here serves the id, the queued
      // fields and the later check.
      Component* c = go.AddComponentInstance(std::move(component));
      if (auto id = node.find("id"); id != node.end() && !RegisterId(scope, *id, p + "/id", c, nullptr)) return false;
      if (auto fields = node.find("fields"); fields != node.end())
        pending_.push_back({c, &*fields, p + "/fields", &scope});
      built_.push_back({c, p, &scope});
    }
    return true;
  }

  World& world_;
  Scene& scene_;
  LoadStatus status_;
  std::deque<Scope> scopes_;  // a deque: entries point at their nested scopes
  std::vector<Pending> pending_;
  std::vector<Built> built_;
  // Shared ownership keeps a document alive for this build even if the process-wide cache replaces
  // its entry.
  std::unordered_map<std::string, std::shared_ptr<const json>> docs_;  // the files read, by asset path
  std::vector<std::string> stack_;                 // templates and including scenes being built, to catch a cycle
};

}  // namespace

// The returned documents are dropped, as the point is to fill the cache for a later build.
void ReadSceneFiles(const json& document) { PrefetchSceneFiles(document); }

void AddSceneFilesListener(SceneFilesListener listener) { SceneFilesListeners().push_back(std::move(listener)); }

HeldScene BuildHeldScene(World& world, std::string name, const json& document, const std::string& file) {
  // Remembered and put back after CreateScene and again after UnloadScene, so building a held
  // scene leaves the active scene as it was.
  Scene* before = world.activeScene();
  Scene* scene = world.CreateScene(std::move(name), /*live=*/false);
  world.SetActiveScene(before);
  // The files are held only for this statement, so the pointers given to listeners are good only
  // during the call. The top document comes first, then the files that could be read.
  if (const auto files = PrefetchSceneFiles(document); !SceneFilesListeners().empty()) {
    std::vector<const json*> all{&document};
    for (const auto& f : files) all.push_back(f.get());
    for (const SceneFilesListener& listener : SceneFilesListeners()) listener(world, all);
  }
  Builder builder(world, *scene);
  // The top file was used from nowhere, so its context is empty and its messages end without a
  // place of use.
  Scope& top = builder.NewScope(file, "");
  // Each pass runs only if the one before succeeded: handles need all ids, and the required check
  // needs the handles loaded.
  if (builder.BuildDocument(document, top) && builder.LoadPendingFields() && builder.CheckRequiredFields())
    return {{}, scene};
  world.UnloadScene(scene);
  world.SetActiveScene(before);
  return {builder.status(), nullptr};
}

TemplateInstance InstantiateTemplate(std::string_view path, Transform* parent) {
  World* world = World::Current();
  LW_ASSERT(world, "InstantiateTemplate needs a current world");
  // The template is built once into a held scene and copied out, so the copy wakes like any
  // instantiated object and a faulty file leaves nothing behind.
  Scene* before = world->activeScene();
  Scene* held = world->CreateScene("(template)", /*live=*/false);
  world->SetActiveScene(before);
  Builder builder(*world, *held);
  Scope* scope = nullptr;
  // With no using scope and no parent, the root is made at the top of the held scene, and read
  // errors carry no place of use.
  GameObject* prototype = builder.BuildTemplate(std::string(path), nullptr, "", nullptr, &scope);
  TemplateInstance result;
  // Fields are loaded before the copy is made, so the copy is taken from a prototype that already
  // has its values and references.
  if (prototype && builder.LoadPendingFields()) {
    result.root = world->Instantiate(*prototype, parent);
  } else {
    result.status = builder.status();
  }
  // The prototype goes whether or not the copy was made; on success only the copy remains.
  world->UnloadScene(held);
  if (!result.root) world->SetActiveScene(before);
  return result;
}

}  // namespace engine::data
