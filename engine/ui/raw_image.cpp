/*
 * Draws a render texture across a rectangle and tells the render registry which texture it reads.
 * A texture set directly wins over one found by name, and both drawing and the reader query follow
 * that order. The component enters the registry's reader list after the base class is enabled and
 * leaves it before the base class is disabled.
 */
#include "engine/ui/raw_image.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/draw.hpp"

namespace engine::ui {

LW_REGISTER_COMPONENT(RawImage);

void RawImage::SetTexture(std::shared_ptr<render::RenderTexture> rt) {
  rt_ = std::move(rt);
  // The name is taken over too, so clearing the pointer later looks up this texture's name and not
  // an earlier one.
  if (rt_) texture = rt_->name();
}

std::shared_ptr<render::RenderTexture> RawImage::shownTexture() const {
  if (rt_) return rt_;
  return texture.empty() ? nullptr : render::RenderTexture::Find(texture);
}

void RawImage::OnEnable() {
  Graphic::OnEnable();
  render::RenderRegistry::Add(render::Install(gameObject().world()).textureReaders,
                              static_cast<render::TextureReader*>(this));
}

void RawImage::OnDisable() {
  render::RenderRegistry::Remove(render::RenderRegistry::Of(gameObject().world()).textureReaders,
                                 static_cast<render::TextureReader*>(this));
  Graphic::OnDisable();
}

// With a directly set texture the match is by identity, so another texture of the same name does
// not count.
bool RawImage::Shows(const render::RenderTexture& rt) const { return rt_ ? rt_.get() == &rt : texture == rt.name(); }

void RawImage::Draw(DrawContext& dc) const {
  const ImU32 col = dc.Color(EffectiveColor());
  const Rect r = rectTransform().rect();
  const std::shared_ptr<render::RenderTexture> rt = shownTexture();
  if (!rt || rt->nativeHandle() == 0) {
    dc.FillRect(r, col, 0.f, nullptr);
    return;
  }
  // The render texture's rows start at the bottom, so the top of the rectangle takes v = 1.
  SpriteFrame frame;
  frame.texture = rt->nativeHandle();
  frame.uv0 = {0.f, 1.f};
  frame.uv1 = {1.f, 0.f};
  dc.FillRect(r, col, 0.f, &frame);
}

}  // namespace engine::ui
