#pragma once
// Editor values to and from JSON, through each class's field list (fields.hpp). Loading checks
// every value's type and reports keys that no field takes; dumping lists values for the debug
// inspector in the same shapes the loader reads.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/fields.hpp"
#include "engine/data/load_status.hpp"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::data {

// Turns the ids a file writes for handles into objects.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  // The object `id` names if `type` takes it; else null with `what` saying why.
  virtual Object* Resolve(std::string_view id, const RefType& type, std::string& what) = 0;
};

class JsonFieldLoader final : public FieldVisitor {
 public:
  // Where errors go and how handles resolve; shared by a loader and the loaders of its records.
  struct Context {
    std::string file;
    RefResolver* refs = nullptr;  // null: the data may hold no handles (settings, resources)
    LoadStatus status;
  };

  // Reads the fields of one JSON object (`owner` names it in messages, e.g. the component type;
  // it outlives the loader).
  JsonFieldLoader(Context& context, const nlohmann::json& object, std::string path, std::string_view owner);

  void Visit(std::string_view name, bool& v) override;
  void Visit(std::string_view name, int& v) override;
  void Visit(std::string_view name, float& v) override;
  void Visit(std::string_view name, double& v) override;
  void Visit(std::string_view name, std::string& v) override;
  void Visit(std::string_view name, glm::vec2& v) override;
  void Visit(std::string_view name, glm::vec3& v) override;
  void Visit(std::string_view name, glm::vec4& v) override;
  void Visit(std::string_view name, glm::quat& v) override;
  void Visit(std::string_view name, RefBase& v, const RefType& type) override;
  void VisitList(std::string_view name, ListAccess& list) override;
  void VisitRecord(std::string_view name, RecordAccess& record) override;

  // Call after the class has listed its fields: reports a key no field took.
  void Finish();

 private:
  struct SingleValue {};
  // Reads one list element: the value itself, whatever name the element is visited under.
  JsonFieldLoader(Context& context, const nlohmann::json& value, std::string path, SingleValue);

  const nlohmann::json* Take(std::string_view name);
  // The JSON pointer of the field `name` (of the value itself when reading a list element).
  std::string PathOf(std::string_view name) const;
  // A bool, number or string through the reader's checked reads; false when absent or refused.
  template <class T>
  bool ReadPlain(std::string_view name, T& v);
  bool Failed() const { return !context_.status.ok; }
  void Fail(const std::string& path, std::string what);
  void Expect(const std::string& path, const nlohmann::json& got, const char* expected);
  template <int N>
  bool ReadFloats(const nlohmann::json& j, std::string_view name, float* out, const char* expected);
  void LoadRecordFrom(const nlohmann::json& object, const std::string& path, RecordAccess& record);

  Context& context_;
  const nlohmann::json& source_;
  std::string path_;
  std::string_view owner_;
  bool single_ = false;
  // The fields the class listed, for a key none took: its field list names them with literals.
  std::vector<std::string_view> seen_;
  // Event calls are checked as a whole: a target that lists the method, a known argument kind.
  bool eventCall_ = false;
  Object* callTarget_ = nullptr;
  std::string callMethod_;
  std::string callArgument_ = "none";
};

// Loads `fields` (a JSON object) into a component through its field list. Values the object
// does not name keep their current value. On failure some values may already be set: load into
// objects that are thrown away on failure (the scene loader builds into a held scene).
LoadStatus LoadComponentFields(const nlohmann::json& fields, Component& component, const std::string& file,
                               const std::string& path, RefResolver* refs);
LoadStatus LoadRecordFields(const nlohmann::json& fields, RecordAccess& record, const std::string& file,
                            const std::string& path, const std::string& owner, RefResolver* refs);

// Loads a plain record (a struct with a static Describe) from JSON; `out` changes only on success.
template <class T>
  requires DescribedRecord<T>
LoadStatus LoadRecord(const nlohmann::json& fields, T& out, const std::string& file, const std::string& path = "") {
  T value{};
  StructAccess<T> access(value);
  LoadStatus status = LoadRecordFields(fields, access, file, path, "record", nullptr);
  if (status.ok) out = std::move(value);
  return status;
}

// Field values as JSON. Handles show as {"type", "object"} of what they point at, or null.
nlohmann::json DumpFields(Component& component);
nlohmann::json DumpRecordFields(RecordAccess& record);
template <class T>
  requires DescribedRecord<T>
nlohmann::json DumpRecord(T& value) {
  StructAccess<T> access(value);
  return DumpRecordFields(access);
}
// An object and its children: name, tag, layer, active flag, components with their fields.
nlohmann::json DumpObject(const GameObject& object);

}  // namespace engine::data
