/*
 * Hands out textures and render textures by name, one shared object per name. A texture lookup
 * tries the cache, then the images computed here, then a PNG decoded by stb_image, and stores the
 * outcome whichever way it went. Render textures live in a separate map, so the same name can
 * exist in both. Nothing here removes an entry, so both maps keep their objects alive until the
 * process exits.
 */
#include "engine/render/texture.hpp"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/core/log.hpp"
#include "engine/platform/paths.hpp"

namespace engine::render {

namespace {
using Pixel = std::array<uint8_t, 4>;

// Calls fn(x, y, size) once per texel, row by row; y = 0 is the bottom row.
template <class Fn>
std::shared_ptr<Texture> Generate(std::string name, int size, Fn fn, bool repeat = true) {
  std::vector<uint8_t> px(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Pixel p = fn(x, y, size);
      // Four bytes per texel: in a 4-wide image, x = 1, y = 2 starts at byte (2 * 4 + 1) * 4 = 36.
      std::copy(p.begin(), p.end(), px.begin() + (y * size + x) * 4);
    }
  auto t = Texture::FromPixels(std::move(name), size, size, std::move(px));
  t->repeat = repeat;
  return t;
}

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 128, and 1 gives 255.5, cut to 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Smooth value noise that tiles over the texture, for the frost and noise built-ins.
float TiledNoise(int x, int y, int size, int cells) {
  // Depends on the lattice point alone, so neighbouring cells agree on their shared corners. The
  // unsigned arithmetic may wrap; the result lies in 0 to 1.
  auto hash = [](int i, int j) {
    uint32_t h = static_cast<uint32_t>(i) * 374761393u + static_cast<uint32_t>(j) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.f;
  };
  // With size 128 and 8 cells, x = 20 gives 1.25: cell 1, a quarter of the way across.
  const float fx = static_cast<float>(x) / static_cast<float>(size) * static_cast<float>(cells);
  const float fy = static_cast<float>(y) / static_cast<float>(size) * static_cast<float>(cells);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
  // Smoothstep flattens the slope at both ends of a cell, which hides creases along the lattice
  // lines.
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  // The modulo makes the noise tile: in the last of 8 cells, corner 8 reads corner 0.
  auto at = [&](int i, int j) { return hash(i % cells, j % cells); };
  const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Null means no built-in has this name. Built-ins are tried first, so they hide a PNG of the same
// name.
std::shared_ptr<Texture> BuiltIn(std::string_view name) {
  const std::string n(name);
  if (name == "white") return Generate(n, 4, [](int, int, int) { return Pixel{255, 255, 255, 255}; });
  if (name == "black") return Generate(n, 4, [](int, int, int) { return Pixel{0, 0, 0, 255}; });
  if (name == "checker")
    return Generate(n, 64, [](int x, int y, int) {
      const bool dark = ((x / 8) + (y / 8)) % 2;
      const uint8_t v = dark ? 200 : 255;
      return Pixel{v, v, v, 255};
    });
  if (name == "grid")
    return Generate(n, 64, [](int x, int y, int) {
      const bool line = x % 32 < 2 || y % 32 < 2;
      const uint8_t v = line ? 170 : 255;
      return Pixel{v, v, v, 255};
    });
  if (name == "noise")
    return Generate(n, 128, [](int x, int y, int s) {
      // The weights add up to 1, which keeps v within 0 to 1.
      const float v = 0.6f * TiledNoise(x, y, s, 8) + 0.4f * TiledNoise(x, y, s, 32);
      return Pixel{Byte(v), Byte(v), Byte(v), 255};
    });
  if (name == "frost")
    return Generate(n, 128, [](int x, int y, int s) {
      const float v = 0.5f * TiledNoise(x, y, s, 16) + 0.5f * TiledNoise(x, y, s, 64);
      return Pixel{Byte(0.75f + 0.25f * v), Byte(0.88f + 0.12f * v), 255, 255};
    });
  if (name == "soft_circle")
    return Generate(
        n, 64,
        [](int x, int y, int s) {
          // Samples texel centres, so the disc is symmetric: x = 0 and x = 63 give -0.984 and
          // 0.984.
          const float cx = (static_cast<float>(x) + 0.5f) / static_cast<float>(s) * 2 - 1;
          const float cy = (static_cast<float>(y) + 0.5f) / static_cast<float>(s) * 2 - 1;
          const float r = std::sqrt(cx * cx + cy * cy);
          const float a = std::clamp(1.f - r, 0.f, 1.f);
          return Pixel{255, 255, 255, Byte(a * a * (3 - 2 * a))};
        },
        false);
  return nullptr;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height, std::vector<uint8_t> rgba) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->width = width;
  t->height = height;
  t->rgba = std::move(rgba);
  return t;
}

std::shared_ptr<Texture> Texture::Get(std::string_view name) {
  static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<Texture> t = BuiltIn(name);
  if (!t && !name.empty()) {
    const auto path = platform::AssetPath("textures/" + std::string(name) + ".png");
    int w = 0, h = 0, channels = 0;
    // This stb_image setting is global and stays on for later loads.
    stbi_set_flip_vertically_on_load(1);  // GL rows start at the bottom
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count.
    if (unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4)) {
      t = FromPixels(std::string(name), w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w * h * 4)));
      stbi_image_free(data);
    } else {
      Log().warn("no texture \"{}\" (built-in or {})", name, path.string());
    }
  }
  // Null is stored too, so a missing file is neither looked for nor logged again.
  cache.emplace(std::string(name), t);
  return t;
}

namespace {
std::map<std::string, std::shared_ptr<RenderTexture>, std::less<>>& RenderTextures() {
  static std::map<std::string, std::shared_ptr<RenderTexture>, std::less<>> all;
  return all;
}
}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::Get(std::string_view name, int width, int height) {
  auto& all = RenderTextures();
  if (auto it = all.find(name); it != all.end()) return it->second;
  // Zero or negative sizes become 1.
  auto rt = std::make_shared<RenderTexture>(std::string(name), std::max(1, width), std::max(1, height));
  all.emplace(std::string(name), rt);
  return rt;
}

std::shared_ptr<RenderTexture> RenderTexture::Find(std::string_view name) {
  auto& all = RenderTextures();
  auto it = all.find(name);
  return it == all.end() ? nullptr : it->second;
}

}  // namespace engine::render
