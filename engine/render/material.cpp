/*
 * Stores a material as named property lists and packs the known ones into MaterialParams for
 * drawing. Setters bump a version, and params() rebuilds its cached pack only when that version
 * has moved. The library part maps names to shared materials: Find looks in the map and then on
 * disk, while Get adds a white fallback for names found in neither. Materials from the library are
 * shared, so a change to one shows wherever it is used.
 */
#include "engine/render/material.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/platform/json_file.hpp"
#include "engine/platform/paths.hpp"

namespace engine::render {

// _Color exists from the start, so color() gives white rather than the (0,0,0,0) of an unset
// property.
Material::Material(std::string name, std::string shader) : name_(std::move(name)), shader_(std::move(shader)) {
  colors_.push_back({"_Color", glm::vec4(1.f)});
}

void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  Changed();
}

void Material::SetColor(std::string_view property, glm::vec4 value) {
  for (ColorProp& c : colors_)
    if (c.name == property) {
      // Setting the same value again keeps the version, so code that sets a colour every frame
      // does not force a rebuild of the parameters.
      if (c.value == value) return;
      c.value = value;
      return Changed();
    }
  colors_.push_back({std::string(property), value});
  Changed();
}

glm::vec4 Material::GetColor(std::string_view property) const {
  for (const ColorProp& c : colors_)
    if (c.name == property) return c.value;
  return glm::vec4(0.f);
}

void Material::SetFloat(std::string_view property, float value) {
  for (FloatProp& f : floats_)
    if (f.name == property) {
      if (f.value == value) return;
      f.value = value;
      return Changed();
    }
  floats_.push_back({std::string(property), value});
  Changed();
}

float Material::GetFloat(std::string_view property) const {
  for (const FloatProp& f : floats_)
    if (f.name == property) return f.value;
  return 0.f;
}

bool Material::HasProperty(std::string_view property) const {
  return std::any_of(colors_.begin(), colors_.end(), [&](auto& c) { return c.name == property; }) ||
         std::any_of(floats_.begin(), floats_.end(), [&](auto& f) { return f.name == property; }) ||
         FindTex(property) != nullptr;
}

// Finds the entry or adds one with no texture, scale 1 and offset 0. The reference holds only
// until another entry is added, since that may move the vector's storage.
Material::TexProp& Material::Tex(std::string_view property) {
  for (TexProp& t : textures_)
    if (t.name == property) return t;
  textures_.push_back(TexProp{std::string(property), nullptr, nullptr, glm::vec2(1.f), glm::vec2(0.f)});
  return textures_.back();
}

const Material::TexProp* Material::FindTex(std::string_view property) const {
  for (const TexProp& t : textures_)
    if (t.name == property) return &t;
  return nullptr;
}

void Material::SetTexture(std::string_view property, std::string_view textureName) {
  // An empty name clears the texture but keeps the entry, so HasProperty still reports it and its
  // scale and offset survive.
  SetTexture(property, textureName.empty() ? nullptr : Texture::Get(textureName));
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  TexProp& t = Tex(property);
  t.texture = std::move(texture);
  // An entry holds either a texture or a render texture, so setting one drops the other.
  t.renderTexture.reset();
  Changed();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<RenderTexture> texture) {
  TexProp& t = Tex(property);
  t.renderTexture = std::move(texture);
  t.texture.reset();
  Changed();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  const TexProp* t = FindTex(property);
  // Also null while the property shows a render texture.
  return t ? t->texture : nullptr;
}

void Material::SetTextureScale(std::string_view property, glm::vec2 scale) {
  Tex(property).scale = scale;
  Changed();
}

glm::vec2 Material::GetTextureScale(std::string_view property) const {
  const TexProp* t = FindTex(property);
  return t ? t->scale : glm::vec2(1.f);
}

void Material::SetTextureOffset(std::string_view property, glm::vec2 offset) {
  Tex(property).offset = offset;
  Changed();
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
  const TexProp* t = FindTex(property);
  return t ? t->offset : glm::vec2(0.f);
}

void Material::EnableKeyword(std::string_view keyword) {
  // Keeps each keyword in the list once, which lets DisableKeyword erase a single match.
  if (IsKeywordEnabled(keyword)) return;
  keywords_.emplace_back(keyword);
  Changed();
}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
  if (it == keywords_.end()) return;
  keywords_.erase(it);
  Changed();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Changed();
}

void Material::SetDoubleSided(bool doubleSided) {
  doubleSided_ = doubleSided;
  Changed();
}

// The assignment overwrites the version too, so it is set past both old values: 7 here and 3 in
// `other` gives 8. A renderer that remembers either number then sees a change.
void Material::CopyPropertiesFrom(const Material& other) {
  const uint64_t v = version_;
  *this = other;
  version_ = std::max(v, other.version_) + 1;
  paramsVersion_ = 0;
}

// Returns a reference to the cache, whose contents are replaced by the first call after a change.
// Since version_ starts at 1 and counts up, a paramsVersion_ of 0 means the pack is out of date.
const MaterialParams& Material::params() const {
  if (paramsVersion_ == version_) return params_;
  MaterialParams p;
  auto colorOr = [&](std::string_view n, glm::vec4 fallback) {
    for (const ColorProp& c : colors_)
      if (c.name == n) return c.value;
    return fallback;
  };
  auto floatOr = [&](std::string_view n, float fallback) {
    for (const FloatProp& f : floats_)
      if (f.name == n) return f.value;
    return fallback;
  };
  p.color = colorOr("_Color", glm::vec4(1.f));
  p.myColor = colorOr("_MyColor", glm::vec4(1.f));
  p.emission = colorOr("_EmissionColor", glm::vec4(0.f));
  // Where the fallback is the field itself, an unset property keeps the default declared in
  // MaterialParams.
  p.glowColor = colorOr("_GlowColor", p.glowColor);
  p.fadeBurnColor = colorOr("_FadeBurnColor", p.fadeBurnColor);
  // Mix factors are held to 0..1, so a _Shininess of 1.4 counts as 1.
  p.shininess = std::clamp(floatOr("_Shininess", 0.f), 0.f, 1.f);
  p.addTexLevel = std::clamp(floatOr("_AddTexLevel", 0.f), 0.f, 1.f);
  p.glossiness = floatOr("_Glossiness", p.glossiness);
  p.specPower = std::max(1.f, floatOr("_SpecPower", p.specPower));
  // Falls back to 1, not the struct's 0, so GLOW_ON alone already gives the full glow colour.
  p.glow = floatOr("_Glow", 1.f);
  p.fadeAmount = floatOr("_FadeAmount", 0.f);
  p.fadeBurnWidth = floatOr("_FadeBurnWidth", p.fadeBurnWidth);
  p.glowOn = IsKeywordEnabled("GLOW_ON");
  p.unlit = shader_ == "Unlit";
  // A _Color alpha of 0.5 blends the material even without the flag; the margin below 1 lets tiny
  // rounding errors stay opaque.
  p.transparent = transparent_ || p.color.a < 0.999f;
  p.doubleSided = doubleSided_;
  // Without an entry the textures stay null and the scale and offset keep their defaults. Only
  // _MainTex passes on a render texture.
  if (const TexProp* t = FindTex("_MainTex")) {
    p.mainTex = t->texture;
    p.mainRenderTexture = t->renderTexture;
    p.mainTexST = {t->scale, t->offset};
  }
  if (const TexProp* t = FindTex("_AddTex")) {
    p.addTex = t->texture;
    p.addTexST = {t->scale, t->offset};
  }
  if (const TexProp* t = FindTex("_FadeTex")) p.fadeTex = t->texture;
  params_ = std::move(p);
  paramsVersion_ = version_;
  return params_;
}

namespace {
// Created on first use, so static initialisers elsewhere can register materials. std::less<>
// allows lookups by string_view without building a string.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Library() {
  static std::map<std::string, std::shared_ptr<Material>, std::less<>> all;
  return all;
}

// Reads up to four numbers and keeps the fallback for the rest: [1, 0] over a fallback of 1 gives
// (1, 0, 1, 1), so a colour without alpha is opaque.
glm::vec4 Vec4(const nlohmann::json& j, glm::vec4 fallback) {
  if (!j.is_array()) return fallback;
  glm::vec4 v = fallback;
  for (size_t i = 0; i < 4 && i < j.size(); ++i)
    if (j[i].is_number()) v[static_cast<int>(i)] = j[i].get<float>();
  return v;
}

// A missing file gives null silently, as the name may simply be unknown; a file that cannot be
// read or has a wrongly typed field is logged as well. Colours, floats, textures and keywords are
// read leniently, and entries of the wrong type are mostly passed over.
std::shared_ptr<Material> LoadFile(std::string_view name) {
  const std::string relative = "materials/" + std::string(name) + ".json";
  const auto path = platform::AssetPath(relative);
  std::error_code ec;
  if (!platform::CheckPathLength(path).empty() || !std::filesystem::exists(path, ec)) return nullptr;
  nlohmann::json j;
  platform::LoadStatus status = platform::ReadJsonFile(path, relative, j);
  platform::JsonChecker check(relative);
  std::string shader = "Standard";
  bool transparent = false, doubleSided = false;
  const bool read = status.ok && check.ExpectObject(j, "") && check.Optional(j, "shader", "", shader) &&
                    check.Optional(j, "transparent", "", transparent) &&
                    check.Optional(j, "doubleSided", "", doubleSided);
  if (!read) {
    Log().error("material not loaded: {}", status.ok ? check.status().message : status.message);
    return nullptr;
  }
  auto m = std::make_shared<Material>(std::string(name), shader);
  if (auto c = j.find("colors"); c != j.end() && c->is_object())
    for (auto& [k, v] : c->items()) m->SetColor(k, Vec4(v, glm::vec4(1.f)));
  if (auto f = j.find("floats"); f != j.end() && f->is_object())
    for (auto& [k, v] : f->items())
      if (v.is_number()) m->SetFloat(k, v.get<float>());
  if (auto t = j.find("textures"); t != j.end() && t->is_object())
    for (auto& [k, v] : t->items()) {
      if (v.is_string()) {
        m->SetTexture(k, v.get<std::string>());
        continue;
      }
      if (!v.is_object()) continue;
      if (v.contains("name") && v["name"].is_string()) m->SetTexture(k, v["name"].get<std::string>());
      // Comes after "name", so when both are given the render texture replaces the texture.
      if (v.contains("renderTexture") && v["renderTexture"].is_string()) {
        // Missing sizes become 256, so [512] asks for 512 by 256.
        const glm::vec4 size = Vec4(v.value("size", nlohmann::json::array({256, 256})), glm::vec4(256.f));
        m->SetTexture(k, RenderTexture::Get(v["renderTexture"].get<std::string>(), static_cast<int>(size.x),
                                            static_cast<int>(size.y)));
      }
      const glm::vec4 s = Vec4(v.value("scale", nlohmann::json::array({1, 1})), glm::vec4(1.f));
      const glm::vec4 o = Vec4(v.value("offset", nlohmann::json::array({0, 0})), glm::vec4(0.f));
      m->SetTextureScale(k, {s.x, s.y});
      m->SetTextureOffset(k, {o.x, o.y});
    }
  if (auto k = j.find("keywords"); k != j.end() && k->is_array())
    for (auto& v : *k)
      if (v.is_string()) m->EnableKeyword(v.get<std::string>());
  m->SetTransparent(transparent);
  m->SetDoubleSided(doubleSided);
  return m;
}
}  // namespace

// A failed load is not remembered, so each further Find of that name looks on disk again.
std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) {
  auto& all = Library();
  if (auto it = all.find(name); it != all.end()) return it->second;
  if (auto m = LoadFile(name)) {
    all.emplace(std::string(name), m);
    return m;
  }
  return nullptr;
}

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name) {
  if (auto m = Find(name)) return m;
  static std::shared_ptr<Material> fallback = std::make_shared<Material>("Default");
  if (!name.empty() && name != "Default") {
    Log().warn("no material \"{}\": drawing it white", name);
    // Storing the fallback under the missing name lets the next call hit the map, which avoids a
    // second warning and disk lookup. All missing names share this one object.
    Library().emplace(std::string(name), fallback);
  }
  return fallback;
}

void MaterialLibrary::Register(std::shared_ptr<Material> material) {
  if (!material) return;
  // Replaces an entry of the same name; holders of the old pointer keep the old material. name()
  // is read before the pointer is emptied, as std::move is only a cast and the move happens in the
  // assignment.
  Library()[material->name()] = std::move(material);
}

std::shared_ptr<Material> MaterialLibrary::Colored(std::string_view name, glm::vec4 color, float glossiness) {
  // An existing entry wins and the colour and glossiness passed in are ignored. Only the map is
  // searched, not the disk.
  if (auto it = Library().find(name); it != Library().end()) return it->second;
  auto m = std::make_shared<Material>(std::string(name));
  m->SetColor(color);
  m->SetFloat("_Glossiness", glossiness);
  Register(m);
  return m;
}

}  // namespace engine::render
