#pragma once
// A rectangle showing a render texture that a camera draws into (a live preview). Before the
// texture has been drawn once, and under the null renderer, it shows its flat colour.
#include <memory>
#include <string>

#include "engine/render/render_registry.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::render {
class RenderTexture;
}

namespace engine::ui {

class RawImage final : public Graphic, public render::TextureReader {
  LW_COMPONENT(RawImage, Graphic)

 public:
  std::string texture;  // name of the render texture shown (the camera's target texture)

  static void Describe(Fields<RawImage>& f) { f("texture", &RawImage::texture); }

  // Shows `rt` in place of the named texture; null falls back to the name.
  void SetTexture(std::shared_ptr<render::RenderTexture> rt);
  // The texture shown, null when the name names none yet.
  std::shared_ptr<render::RenderTexture> shownTexture() const;

  void Draw(DrawContext& dc) const override;
  bool Shows(const render::RenderTexture& rt) const override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<render::RenderTexture> rt_;
};

}  // namespace engine::ui
