/*
 * Reads one setting per call through Java: fetch the store's instance and the current activity,
 * call the getter, then check the answer's type. Both public getters go through Read, which
 * returns the caller's default whenever a step fails, so callers cannot tell a failure from a
 * stored value equal to the default.
 */
#include "game/services/player_prefs_native.hpp"

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/services/services.hpp"

namespace game {

namespace {

using engine::platform::JavaBridge;
using engine::platform::JavaObject;
using engine::platform::JavaResult;
using engine::platform::JavaValue;

// Gives null both for a failed call and for a successful one that returned something other than an
// object.
std::shared_ptr<JavaObject> ObjectOf(const JavaResult& r) {
  if (!r.ok) return nullptr;
  auto* object = std::get_if<std::shared_ptr<JavaObject>>(&r.value);
  return object ? *object : nullptr;
}

// Fetched at every read: the bridge belongs to the installed services, which a test replaces.
template <class T>
T Read(const char* method, const std::string& key, const T& valueDefault) {
  JavaBridge* java = engine::platform::GetServices().java;
  if (!java) {
    engine::Log().info("remainMemory nullllll");
    return valueDefault;
  }
  const JavaResult instance = java->CallStatic(PlayerPrefsNative::kApiClass, "instance", {});
  const JavaResult activity = java->GetStatic(JavaBridge::kPlayerClass, JavaBridge::kCurrentActivityField);
  std::shared_ptr<JavaObject> api = ObjectOf(instance);
  std::shared_ptr<JavaObject> current = ObjectOf(activity);
  if (!api || !current) {
    engine::Log().info("remainMemory nullllll");
    return valueDefault;
  }
  // The default's type T also selects the type expected back, so T must be one of the types
  // JavaValue can hold.
  const JavaResult r = api->Call(method, {JavaValue(current), JavaValue(key), JavaValue(valueDefault)});
  const T* value = r.ok ? std::get_if<T>(&r.value) : nullptr;
  if (!value) {
    engine::Log().error("PlayerPrefsNative {} is error: {}", method,
                        r.ok ? "the store answered another type" : r.error);
    return valueDefault;
  }
  // Only the length is logged; an int counts the characters of its decimal text, so 42 logs 2 and
  // -12 logs 3.
  engine::Log().info("SharePref {} : {} characters", key, [&] {
    if constexpr (std::is_same_v<T, std::string>)
      return value->size();
    else
      return std::to_string(*value).size();
  }());
  return *value;
}

}  // namespace

std::string PlayerPrefsNative::GetString(const std::string& key, const std::string& valueDefault) {
  return Read<std::string>("GetString", key, valueDefault);
}

int PlayerPrefsNative::GetInt(const std::string& key, int valueDefault) {
  return Read<int>("GetInt", key, valueDefault);
}

}  // namespace game
