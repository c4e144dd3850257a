#pragma once
// Materials: a shader name and named properties (colours, floats, textures with scale and
// offset, keywords). Shared materials come from the library by name; a renderer's own copy (an
// instance) is made the first time code asks for its material to change it alone.
//
// Properties the shaders read:
//   _Color        base colour (alpha below 1 draws the material blended)
//   _MainTex      base texture, with its scale and offset
//   _Glossiness   specular strength 0..1, _SpecPower the highlight's sharpness
//   _MyColor      tint mixed in by _Shininess (0..1), which also makes the surface shinier
//   _AddTex       overlay texture ("frost" unless set) mixed in by _AddTexLevel (0..1)
//   _EmissionColor light the surface gives off by itself
//   GLOW_ON       keyword: adds _GlowColor times _Glow
//   _FadeAmount   dissolves the surface through _FadeTex ("noise"), with a _FadeBurnColor rim
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.hpp"

namespace engine::render {

// The known properties packed for drawing; rebuilt when the material changes.
struct MaterialParams {
  glm::vec4 color{1.f};
  glm::vec4 myColor{1.f};
  glm::vec4 emission{0.f};
  glm::vec4 glowColor{1.f, 0.6f, 0.2f, 1.f};
  glm::vec4 fadeBurnColor{1.f, 0.5f, 0.1f, 1.f};
  glm::vec4 mainTexST{1.f, 1.f, 0.f, 0.f};  // scale xy, offset zw
  glm::vec4 addTexST{1.f, 1.f, 0.f, 0.f};
  float shininess = 0.f;
  float addTexLevel = 0.f;
  float glossiness = 0.2f;
  float specPower = 32.f;
  float glow = 0.f;  // used only with GLOW_ON
  float fadeAmount = 0.f;
  float fadeBurnWidth = 0.05f;
  bool glowOn = false;
  bool unlit = false;
  bool transparent = false;
  bool doubleSided = false;
  std::shared_ptr<Texture> mainTex;
  std::shared_ptr<RenderTexture> mainRenderTexture;  // drawn by a camera; wins over mainTex
  std::shared_ptr<Texture> addTex;
  std::shared_ptr<Texture> fadeTex;
};

class Material {
 public:
  explicit Material(std::string name = "Default", std::string shader = "Standard");
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // "Standard" (lit, with shadows) or "Unlit".
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader);

  void SetColor(std::string_view property, glm::vec4 value);
  glm::vec4 GetColor(std::string_view property) const;  // (0,0,0,0) when unset
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;  // 0 when unset
  void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
  bool HasProperty(std::string_view property) const;
  // The main colour, _Color.
  glm::vec4 color() const { return GetColor("_Color"); }
  void SetColor(glm::vec4 value) { SetColor("_Color", value); }

  void SetTexture(std::string_view property, std::string_view textureName);
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  // Shows what a camera draws into that render texture (a preview screen).
  void SetTexture(std::string_view property, std::shared_ptr<RenderTexture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  void SetTextureScale(std::string_view property, glm::vec2 scale);
  glm::vec2 GetTextureScale(std::string_view property) const;  // (1,1) when unset
  void SetTextureOffset(std::string_view property, glm::vec2 offset);
  glm::vec2 GetTextureOffset(std::string_view property) const;
  // The main texture's scale, as a line or a renderer asks for it.
  glm::vec2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(glm::vec2 scale) { SetTextureScale("_MainTex", scale); }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& keywords() const { return keywords_; }

  // Drawn after the opaque objects, blended; also implied by _Color alpha below 1.
  void SetTransparent(bool transparent);
  bool transparent() const { return transparent_; }
  void SetDoubleSided(bool doubleSided);

  // Bumped on every change; the renderer re-reads the parameters when it moves.
  uint64_t version() const { return version_; }
  const MaterialParams& params() const;

  // Copies every property of `other` (the shader and name too).
  void CopyPropertiesFrom(const Material& other);

 private:
  struct ColorProp {
    std::string name;
    glm::vec4 value;
  };
  struct FloatProp {
    std::string name;
    float value;
  };
  struct TexProp {
    std::string name;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<RenderTexture> renderTexture;
    glm::vec2 scale{1.f};
    glm::vec2 offset{0.f};
  };
  TexProp& Tex(std::string_view property);
  const TexProp* FindTex(std::string_view property) const;
  void Changed() {
    ++version_;
    paramsVersion_ = 0;
  }

  std::string name_;
  std::string shader_;
  std::vector<ColorProp> colors_;
  std::vector<FloatProp> floats_;
  std::vector<TexProp> textures_;
  std::vector<std::string> keywords_;
  bool transparent_ = false;
  bool doubleSided_ = false;
  uint64_t version_ = 1;
  mutable uint64_t paramsVersion_ = 0;
  mutable MaterialParams params_;
};

// Named shared materials: registered in code or read from assets/materials/<name>.json
// ({"shader", "colors": {name: [r,g,b,a]}, "floats": {name: v}, "textures": {name:
// {"name", "scale": [x,y], "offset": [x,y]} or {"renderTexture", "size": [w,h]}}, "keywords":
// [...], "transparent": bool, "doubleSided": bool}).
class MaterialLibrary {
 public:
  // The material of that name; an unknown name gives the white default (logged once).
  static std::shared_ptr<Material> Get(std::string_view name);
  static std::shared_ptr<Material> Find(std::string_view name);  // null when unknown
  static void Register(std::shared_ptr<Material> material);
  // A shared material with just a colour, made once per name (scenes written in code use it).
  static std::shared_ptr<Material> Colored(std::string_view name, glm::vec4 color, float glossiness = 0.2f);
};

}  // namespace engine::render
