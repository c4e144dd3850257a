/*
 * Moves values between JSON and the field lists of components and records. Loading and dumping are
 * two visitors over the same list: a class names its fields in VisitFields, and the visitor reads
 * or writes the JSON under each name. Nested records and list elements get a visitor of their own;
 * on loading, these share one Context, so a fault at any depth stops the rest of the load. Finish
 * must run after the fields are visited, since it compares the object's keys with the names
 * gathered on the way.
 */
#include "engine/data/json_fields.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/event_list.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/transform.hpp"
#include "engine/data/json_file.hpp"

namespace engine::data {

using nlohmann::json;

namespace {

// Builds the field list for the unknown-key message: "speed" and "mass" give "speed, mass", and a
// class that listed no fields gives "none".
std::string JoinNames(const std::vector<std::string_view>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + std::string(n);
  return out.empty() ? "none" : out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Loading

JsonFieldLoader::JsonFieldLoader(Context& context, const json& object, std::string path, std::string_view owner)
    : context_(context), source_(object), path_(std::move(path)), owner_(owner) {}

// owner_ stays empty here; VisitList fills it in right after construction. seen_ is never used in
// this mode, because Take returns before recording a name.
JsonFieldLoader::JsonFieldLoader(Context& context, const json& value, std::string path, SingleValue)
    : context_(context), source_(value), path_(std::move(path)), single_(true) {}

void JsonFieldLoader::Fail(const std::string& path, std::string what) {
  if (Failed()) return;  // the first fault is the one reported
  // Setting the status is also what stops the load: Failed() reads it through the shared context,
  // so the parent and sibling loaders see the fault too.
  context_.status = LoadStatus::Fail(context_.file, path, std::move(what));
}

void JsonFieldLoader::Expect(const std::string& path, const json& got, const char* expected) {
  Fail(path, std::string("expected ") + expected + ", got " + platform::JsonTypeName(got));
}

// Every read goes through here. Null means that the key is absent or that an earlier fault ended
// the load, and the callers treat both alike: they leave the field as it was.
const json* JsonFieldLoader::Take(std::string_view name) {
  if (Failed()) return nullptr;
  if (single_) return &source_;
  // Recorded even when the key is absent, so the unknown-key message can list every field the
  // class has rather than just those the file used.
  seen_.push_back(name);
  // On a JSON value that is not an object, find returns end(), so fields read as absent and Finish
  // reports the wrong type.
  auto it = source_.find(name);
  return it == source_.end() ? nullptr : &*it;
}

std::string JsonFieldLoader::PathOf(std::string_view name) const {
  // With path_ "/points", the field "x" is at "/points/x"; a loader for element 2 of that list
  // already has path_ "/points/2" and adds nothing.
  return single_ ? path_ : path_ + "/" + PointerStep(name);
}

template <class T>
bool JsonFieldLoader::ReadPlain(std::string_view name, T& v) {
  const json* j = Take(name);
  if (!j || Failed()) return false;
  // The checker's status names neither file nor place: both are this loader's, added on a fault.
  platform::JsonChecker check({});
  if (check.Read(*j, {}, v)) return true;
  Fail(PathOf(name), check.status().what);
  return false;
}

void JsonFieldLoader::Visit(std::string_view name, bool& v) { ReadPlain(name, v); }
void JsonFieldLoader::Visit(std::string_view name, int& v) { ReadPlain(name, v); }
void JsonFieldLoader::Visit(std::string_view name, float& v) { ReadPlain(name, v); }
void JsonFieldLoader::Visit(std::string_view name, double& v) { ReadPlain(name, v); }

// Besides storing the value, keeps what an event call needs for the check in Finish. The names
// "method" and "argument" are special only in a loader whose record is an EventCall, so other
// records may use them freely.
void JsonFieldLoader::Visit(std::string_view name, std::string& v) {
  if (!ReadPlain(name, v)) return;
  if (eventCall_ && name == "method") callMethod_ = v;
  if (eventCall_ && name == "argument") {
    if (!EventCall::IsArgumentKind(v))
      return Fail(PathOf(name),
                  "unknown argument kind \"" + v + "\" (expected none, bool, int, float, string or object)");
    callArgument_ = v;
  }
}

// Fills `out`, which the callers pass as a local buffer and copy to the field only on true. An
// array with a bad third element therefore leaves the field untouched instead of half changed.
template <int N>
bool JsonFieldLoader::ReadFloats(const json& j, std::string_view name, float* out, const char* expected) {
  if (!j.is_array() || j.size() != N) {
    Fail(PathOf(name), std::string("expected ") + expected + ", got " +
                           (j.is_array() ? "an array of " + std::to_string(j.size()) : platform::JsonTypeName(j)));
    return false;
  }
  for (int i = 0; i < N; ++i) {
    const json& e = j[static_cast<size_t>(i)];
    if (!e.is_number()) {
      // The element's index extends the path: a string in second place of "/offset" is reported at
      // "/offset/1".
      Expect(PathOf(name) + "/" + std::to_string(i), e, "a number");
      return false;
    }
    out[i] = e.get<float>();
  }
  return true;
}

void JsonFieldLoader::Visit(std::string_view name, glm::vec2& v) {
  const json* j = Take(name);
  if (!j) return;
  float f[2];
  if (ReadFloats<2>(*j, name, f, "an array of 2 numbers")) v = {f[0], f[1]};
}

void JsonFieldLoader::Visit(std::string_view name, glm::vec3& v) {
  const json* j = Take(name);
  if (!j) return;
  float f[3];
  if (ReadFloats<3>(*j, name, f, "an array of 3 numbers")) v = {f[0], f[1], f[2]};
}

void JsonFieldLoader::Visit(std::string_view name, glm::vec4& v) {
  const json* j = Take(name);
  if (!j) return;
  float f[4];
  if (ReadFloats<4>(*j, name, f, "an array of 4 numbers")) v = {f[0], f[1], f[2], f[3]};
}

void JsonFieldLoader::Visit(std::string_view name, glm::quat& v) {
  const json* j = Take(name);
  if (!j) return;
  // Three numbers are Euler angles in degrees, four a quaternion written x, y, z, w.
  const char* expected = "Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]";
  // Only a length of exactly 3 is taken as angles. Anything else, including a value that is no
  // array, falls through to the four-number read, whose message names both accepted forms.
  if (j->is_array() && j->size() == 3) {
    float f[3];
    if (ReadFloats<3>(*j, name, f, expected)) v = QuatFromEuler({f[0], f[1], f[2]});
    return;
  }
  float f[4];
  if (!ReadFloats<4>(*j, name, f, expected)) return;
  // The constructor takes w first while the file writes it last, hence f[3] in front.
  const glm::quat q(f[3], f[0], f[1], f[2]);
  // A quaternion near zero length has no direction to normalize, so [0, 0, 0, 0] is refused; [0,
  // 0, 0, 2] is accepted and becomes [0, 0, 0, 1].
  if (glm::length(q) < 1e-6f) return Fail(PathOf(name), "expected a quaternion of non-zero length");
  v = glm::normalize(q);
}

void JsonFieldLoader::Visit(std::string_view name, RefBase& v, const RefType& type) {
  const json* j = Take(name);
  if (!j) return;
  // Tested before the resolver is needed, so null is valid even in data that may hold no handles.
  // An absent key differs from null: it keeps the current handle.
  if (j->is_null()) {
    v.Reset();
    return;
  }
  if (!j->is_string()) return Expect(PathOf(name), *j, "an id string or null");
  if (!context_.refs) return Fail(PathOf(name), "this file cannot refer to scene objects");
  std::string what;
  Object* o = context_.refs->Resolve(j->get_ref<const std::string&>(), type, what);
  if (!o) return Fail(PathOf(name), what);
  v.SetId(o->Id());
  // Kept as the object itself so that Finish can look up the method on it, whichever of target and
  // method is listed first.
  if (eventCall_ && name == "target") callTarget_ = o;
}

void JsonFieldLoader::VisitList(std::string_view name, ListAccess& list) {
  const json* j = Take(name);
  if (!j) return;
  const std::string path = PathOf(name);
  if (!j->is_array()) return Expect(path, *j, "an array");
  // A list in a file replaces the default list whole, elements starting from their defaults.
  list.Resize(0);
  list.Resize(j->size());
  // The list already has its final size here, so a fault in element 1 of 3 leaves elements 1 and 2
  // without their file values.
  for (size_t i = 0; i < j->size() && !Failed(); ++i) {
    JsonFieldLoader element(context_, (*j)[i], path + "/" + std::to_string(i), SingleValue{});
    // Passed on so that messages from the element's loader can name the same owner as the list's.
    element.owner_ = owner_;
    list.VisitElement(i, element);
  }
}

// Gives the record a loader of its own with its own seen_ names, then finishes it. Unknown keys
// are thus caught at each level, and a key of the outer object is never mistaken for one of the
// record.
void JsonFieldLoader::LoadRecordFrom(const json& object, const std::string& path, RecordAccess& record) {
  if (!object.is_object()) return Expect(path, object, "an object");
  JsonFieldLoader sub(context_, object, path, "record");
  // The record's static type is hidden behind RecordAccess, so the cast is what tells an event
  // call from a plain record.
  sub.eventCall_ = dynamic_cast<StructAccess<EventCall>*>(&record) != nullptr;
  if (sub.eventCall_) sub.owner_ = "event call";
  record.VisitFields(sub);
  sub.Finish();
}

void JsonFieldLoader::VisitRecord(std::string_view name, RecordAccess& record) {
  const json* j = Take(name);
  if (!j) return;
  LoadRecordFrom(*j, PathOf(name), record);
}

void JsonFieldLoader::Finish() {
  // A single value has no keys to check; if it is a record, LoadRecordFrom has already finished
  // that record's own loader.
  if (Failed() || single_) return;
  if (!source_.is_object()) return Expect(path_, source_, "an object");
  for (auto it = source_.begin(); it != source_.end(); ++it) {
    if (std::find(seen_.begin(), seen_.end(), it.key()) == seen_.end())
      return Fail(path_ + "/" + PointerStep(it.key()), "unknown field \"" + it.key() + "\" on " + std::string(owner_) +
                                                           " (fields: " + JoinNames(seen_) + ")");
  }
  // Checked only now because the method can be looked up only once both it and the target have
  // been read.
  if (eventCall_) {
    if (callMethod_.empty()) return Fail(path_ + "/method", "an event call needs a method name");
    // The cast gives null both for a target that was absent or null and for one that is not a
    // component, such as a GameObject, so one message covers both.
    auto* target = dynamic_cast<Component*>(callTarget_);
    if (!target) return Fail(path_ + "/target", "an event call needs a target component");
    const MethodTable* methods = target->Methods();
    if (!methods->FindMethod(callMethod_) && !methods->FindRoutine(callMethod_))
      return Fail(path_ + "/method",
                  std::string(target->TypeName()) + " lists no method or routine \"" + callMethod_ + "\"");
  }
}

LoadStatus LoadRecordFields(const json& fields, RecordAccess& record, const std::string& file, const std::string& path,
                            const std::string& owner, RefResolver* refs) {
  // The loader keeps references to this context and to `fields`, and a view of `owner`; all three
  // outlive it within this call.
  JsonFieldLoader::Context context{file, refs, {}};
  if (!fields.is_object())
    return LoadStatus::Fail(file, path, "expected an object of field values, got " + platform::JsonTypeName(fields));
  JsonFieldLoader loader(context, fields, path, owner);
  record.VisitFields(loader);
  loader.Finish();
  return context.status;
}

namespace {
// Lets a component pass through the functions written for records. It only borrows the component,
// so it must not outlive it.
class ComponentAsRecord final : public RecordAccess {
 public:
  explicit ComponentAsRecord(Component& c) : c_(c) {}
  void VisitFields(FieldVisitor& v) override { c_.VisitFields(v); }

 private:
  Component& c_;
};
}  // namespace

LoadStatus LoadComponentFields(const json& fields, Component& component, const std::string& file,
                               const std::string& path, RefResolver* refs) {
  ComponentAsRecord record(component);
  return LoadRecordFields(fields, record, file, path, std::string(component.TypeName()), refs);
}

// ---------------------------------------------------------------------------------------------
// Dumping

namespace {

// The visitor interface takes mutable references because loading writes through them; this visitor
// only reads the values.
class JsonFieldDumper final : public FieldVisitor {
 public:
  explicit JsonFieldDumper(json& out) : out_(out) {}

  void Visit(std::string_view name, bool& v) override { Put(name, v); }
  void Visit(std::string_view name, int& v) override { Put(name, v); }
  void Visit(std::string_view name, float& v) override { Put(name, v); }
  void Visit(std::string_view name, double& v) override { Put(name, v); }
  void Visit(std::string_view name, std::string& v) override { Put(name, v); }
  void Visit(std::string_view name, glm::vec2& v) override { Put(name, json::array({v.x, v.y})); }
  void Visit(std::string_view name, glm::vec3& v) override { Put(name, json::array({v.x, v.y, v.z})); }
  void Visit(std::string_view name, glm::vec4& v) override { Put(name, json::array({v.x, v.y, v.z, v.w})); }
  // Written in the four-number order the loader reads, x, y, z, w, even if the file gave Euler
  // angles.
  void Visit(std::string_view name, glm::quat& v) override { Put(name, json::array({v.x, v.y, v.z, v.w})); }
  void Visit(std::string_view name, RefBase& v, const RefType&) override {
    Object* o = v.GetObject();
    if (!o) return Put(name, nullptr);
    // This describes the target for a reader. The loader expects an id string for a handle, so a
    // dump with a set handle does not load back as it is.
    json ref = {{"type", std::string(o->TypeName())}};
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      ref["object"] = go->name();
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      ref["object"] = c->name();
    }
    Put(name, std::move(ref));
  }
  void VisitList(std::string_view name, ListAccess& list) override {
    json array = json::array();
    for (size_t i = 0; i < list.Size(); ++i) {
      // Starts as null and is replaced whole by the element's unnamed visit, which is why Put
      // treats an empty name apart.
      json element;
      JsonFieldDumper d(element);
      list.VisitElement(i, d);
      array.push_back(std::move(element));
    }
    Put(name, std::move(array));
  }
  void VisitRecord(std::string_view name, RecordAccess& record) override {
    json object = json::object();
    JsonFieldDumper d(object);
    record.VisitFields(d);
    Put(name, std::move(object));
  }

 private:
  // A list element is visited without a name: it is the value itself.
  void Put(std::string_view name, json value) {
    if (name.empty()) {
      out_ = std::move(value);
    } else {
      out_[std::string(name)] = std::move(value);
    }
  }
  json& out_;
};

}  // namespace

json DumpRecordFields(RecordAccess& record) {
  // Starts as an object so that a record without fields dumps as {} rather than null.
  json out = json::object();
  JsonFieldDumper d(out);
  record.VisitFields(d);
  return out;
}

json DumpFields(Component& component) {
  ComponentAsRecord record(component);
  return DumpRecordFields(record);
}

// Recurses through the children, inactive ones included, so the result covers the whole tree below
// `object`.
json DumpObject(const GameObject& object) {
  json out = {{"name", object.name()}, {"tag", object.tag()}, {"active", object.activeSelf()}};
  const std::string& layer = Layers::LayerToName(object.layer());
  // A layer without a name is shown by its number, so the value is either a string or an integer.
  out["layer"] = layer.empty() ? json(object.layer()) : json(layer);
  // Present only when true; a missing "static" key means false.
  if (object.isStatic()) out["static"] = true;
  json components = json::array();
  for (const auto& c : object.components())
    components.push_back({{"type", std::string(c->TypeName())}, {"enabled", c->enabled()}, {"fields", DumpFields(*c)}});
  out["components"] = std::move(components);
  json children = json::array();
  for (Transform* child : object.transform().children()) children.push_back(DumpObject(child->gameObject()));
  out["children"] = std::move(children);
  return out;
}

}  // namespace engine::data
