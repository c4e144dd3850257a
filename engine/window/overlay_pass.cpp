/*
 * Turns ImGui's finished draw data into OpenGL calls and, separately, works out on the CPU which
 * pixels those calls are sure to cover. Init must succeed before Draw does anything, and the
 * programs, buffers and vertex array it makes are reused by later draws. Draw reads the current GL
 * state, uploads one draw list at a time, splits its commands into runs of triangles of one kind,
 * and at the end restores what it read. UnpaintedPixels uses no GL object: it applies the same
 * clip, font texture, white pixel and alpha tests to the same data, so a change to these tests in
 * one belongs in the other as well.
 */
#include "engine/window/overlay_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>
#include <imgui.h>

#include "engine/render/gl_program.hpp"

namespace engine::window {

namespace {

// The locations match the attributes Init sets up: 0 for position, 1 for texture coordinates, 2
// for colour. A number changed here must change there too.
constexpr const char* kTexturedVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// The vertex colour multiplies the sample, so a white texel gives the vertex colour unchanged.
// That is why the flat program can stand in when all three corners sit on the white pixel.
constexpr const char* kTexturedFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() { outColor = vColor * texture(uTex, vUv); }
)";

// Colour stays at location 2 and location 1 is left out, so both programs read the one vertex
// array and a change of program needs no new attribute setup.
constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

constexpr const char* kFlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

// How a triangle is drawn: the kinds a run of triangles can share.
enum class OverlayKind { kTextured, kFlat, kOpaque };

// The framebuffer's rows (from the top) and columns a draw command's clip rectangle lets through,
// as the pass sets its scissor: x0, y0, x1, y1.
void OverlayScissor(const ImDrawCmd& cmd, const ImDrawData& data, int height, int out[4]) {
  // ClipRect is in ImGui's display space, so the display's origin is taken off before scaling to
  // framebuffer pixels.
  const ImVec2 off = data.DisplayPos, scale = data.FramebufferScale;
  const float x0 = (cmd.ClipRect.x - off.x) * scale.x, y0 = (cmd.ClipRect.y - off.y) * scale.y;
  const float x1 = (cmd.ClipRect.z - off.x) * scale.x, y1 = (cmd.ClipRect.w - off.y) * scale.y;
  // Truncated in GL's rows, which count upwards, then turned back into rows from the top. With
  // height 100, y0 = 10.5 and y1 = 20.5, glY is 79 (from 79.5), out[3] is 21 and out[1] is 21 - 10
  // = 11.
  const int glY = static_cast<int>(static_cast<float>(height) - y1);
  out[0] = static_cast<int>(x0);
  // The width is truncated as a whole, not the right edge: x0 = 1.6 and x1 = 4.4 give a left
  // column of 1, a width of 2 (from 2.8) and a right end of 3, not 4.
  out[2] = out[0] + static_cast<int>(x1 - x0);
  out[3] = height - glY;
  out[1] = out[3] - static_cast<int>(y1 - y0);
}

// A pixel centre counts as inside a triangle when it lies inside its outer edges by a margin
// wider than the rasteriser's rounding of the corners to its sub-pixel grid, so it is drawn under
// any rule for edges. An edge two opaque triangles share is drawn without a gap by one or the
// other: a centre on it, or a hair beyond it, counts.
constexpr float kInsideMarginPx = 1.f / 64.f;

// The texture coordinates are compared exactly, so a vertex counts only if it carries the atlas's
// own white pixel value. Alpha must be the full 255: at 254 a little of the picture below would
// still show through.
bool OpaqueFlatVertex(const ImDrawVert& v, ImVec2 white) {
  return v.uv.x == white.x && v.uv.y == white.y && (v.col & IM_COL32_A_MASK) == IM_COL32_A_MASK;
}

// Puts the smaller index in the upper 32 bits, so an edge has one key whichever way a triangle
// walks it: (7, 3) and (3, 7) both give 3 above and 7 below.
uint64_t EdgeKey(unsigned a, unsigned b) {
  return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}

}  // namespace

// Zero marks an object that was not made, so a pass whose Init failed part way is torn down by the
// same code. For the others, the GL context they belong to must be current.
OverlayPass::~OverlayPass() {
  if (textured_) glDeleteProgram(textured_);
  if (flat_) glDeleteProgram(flat_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
}

// The flat program is linked only once the textured one exists, so a test of flat_ alone covers
// both. Draw relies on that too.
bool OverlayPass::Init(std::string* error) {
  textured_ = render::LinkGlProgram(kTexturedVertex, kTexturedFragment, "overlay", error);
  flat_ = textured_ ? render::LinkGlProgram(kFlatVertex, kFlatFragment, "overlay", error) : 0;
  if (!flat_) return false;
  texturedProj_ = glGetUniformLocation(textured_, "uProj");
  texLoc_ = glGetUniformLocation(textured_, "uTex");
  flatProj_ = glGetUniformLocation(flat_, "uProj");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // An attribute pointer records the buffer bound to GL_ARRAY_BUFFER when it is set, so vbo_ is
  // bound before the calls below. Draw can then refill vbo_ without describing the vertices again.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  // Normalised, so the packed colour bytes reach the shader as floats from 0 to 1, with 255 as
  // 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  return true;
}

// Marks the boxes' pixels in a byte map, clears those that an opaque flat triangle covers and
// counts what is left. A pixel in several boxes counts once. Near a triangle's outer edge a
// doubtful pixel stays marked, so the count there errs upwards.
long OverlayPass::UnpaintedPixels(const ImDrawData& data, int width, int height,
                                  const std::vector<render::PixelBox>& boxes) {
  // Besides an empty framebuffer, this rules out a zero DisplaySize, which is a divisor below.
  if (width <= 0 || height <= 0 || data.DisplaySize.x <= 0.f || data.DisplaySize.y <= 0.f) return 0;
  // 1 where a box needs a paint, 0 once a fully opaque flat triangle covers it.
  std::vector<uint8_t> needed(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  const auto row = [&](int y) { return needed.data() + static_cast<size_t>(y) * static_cast<size_t>(width); };
  for (const render::PixelBox& b : boxes) {
    const int x0 = std::max(b.x0, 0), x1 = std::min(b.x1, width);
    // A box wholly left or right of the framebuffer ends with x0 >= x1 after the cut. The test
    // skips it, because std::fill needs its range in order.
    for (int y = std::max(b.y0, 0); y < std::min(b.y1, height); ++y)
      if (x0 < x1) std::fill(row(y) + x0, row(y) + x1, uint8_t{1});
  }
  const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  const ImTextureID fontTexture = atlas ? atlas->TexID : ImTextureID{};
  const ImVec2 white = atlas ? atlas->TexUvWhitePixel : ImVec2(-1.f, -1.f);
  // ImGui's coordinates onto framebuffer pixels, y down, as the pass's projection maps them.
  const float sx = static_cast<float>(width) / data.DisplaySize.x, sy = static_cast<float>(height) / data.DisplaySize.y;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      // Draw skips callbacks too. A command with another texture may have see-through texels, so
      // it does not count as cover.
      if (cmd.UserCallback || cmd.ElemCount == 0 || cmd.GetTexID() != fontTexture) continue;
      int clip[4];
      OverlayScissor(cmd, data, height, clip);
      // OverlayScissor does not limit its result to the framebuffer, and these bounds go on to
      // index the map.
      clip[0] = std::max(clip[0], 0), clip[1] = std::max(clip[1], 0);
      clip[2] = std::min(clip[2], width), clip[3] = std::min(clip[3], height);
      const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
      const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
      const auto opaqueFlat = [&](unsigned tri) {
        return OpaqueFlatVertex(vtx[idx[tri]], white) && OpaqueFlatVertex(vtx[idx[tri + 1]], white) &&
               OpaqueFlatVertex(vtx[idx[tri + 2]], white);
      };
      // Counts how many opaque flat triangles of this command use an edge. It is filled completely
      // before the next loop, since a triangle's neighbour may come later in the list. Edges match
      // by vertex index, so triangles that merely touch through separate vertices do not share
      // one.
      std::unordered_map<uint64_t, int> edgeUses;
      for (unsigned tri = 0; tri + 2 < cmd.ElemCount; tri += 3)
        if (opaqueFlat(tri))
          for (unsigned e = 0; e < 3; ++e) ++edgeUses[EdgeKey(idx[tri + e], idx[tri + (e + 1) % 3])];
      for (unsigned tri = 0; tri + 2 < cmd.ElemCount; tri += 3) {
        if (!opaqueFlat(tri)) continue;
        ImVec2 p[3];
        for (unsigned k = 0; k < 3; ++k) {
          const ImDrawVert& v = vtx[idx[tri + k]];
          p[k] = ImVec2((v.pos.x - data.DisplayPos.x) * sx, (v.pos.y - data.DisplayPos.y) * sy);
        }
        // Twice the signed area; its sign tells the winding. Draw turns culling off and paints
        // both windings, so `sign` flips the edge functions to be positive inside for either.
        const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
        // Skips slivers and, with them, edges of zero length, which would divide by zero below.
        if (std::abs(area) < 1e-6f) continue;
        const float sign = area > 0.f ? 1.f : -1.f;
        // Edge functions scaled to distances in pixels, positive inside.
        float ea[3], eb[3], ec[3];
        for (unsigned e = 0; e < 3; ++e) {
          const ImVec2 a = p[e], b = p[(e + 1) % 3];
          const float len = std::hypot(b.x - a.x, b.y - a.y);
          const bool shared = edgeUses[EdgeKey(idx[tri + e], idx[tri + (e + 1) % 3])] > 1;
          // For corners (0,0), (4,0), (0,4) the first edge gives ea = 0, eb = 1, ec = 0, so the
          // pixel centre (0.5, 0.5) evaluates to 0.5, its distance from that edge.
          ea[e] = -(b.y - a.y) * sign / len;
          eb[e] = (b.x - a.x) * sign / len;
          // The test below asks for more than 1/64. A centre exactly on a shared edge has 2/64 and
          // passes, as does one less than 1/64 pixel beyond it; on an outer edge it has 0 and the
          // pixel stays counted.
          ec[e] = -(ea[e] * a.x + eb[e] * a.y) + (shared ? 2.f : 0.f) * kInsideMarginPx;
        }
        const float minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
        const float minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
        const int x0 = std::max(clip[0], static_cast<int>(std::floor(minX))),
                  x1 = std::min(clip[2], static_cast<int>(std::ceil(maxX)));
        const int y0 = std::max(clip[1], static_cast<int>(std::floor(minY))),
                  y1 = std::min(clip[3], static_cast<int>(std::ceil(maxY)));
        for (int y = y0; y < y1; ++y) {
          uint8_t* r = row(y);
          const float cy = static_cast<float>(y) + 0.5f;
          for (int x = x0; x < x1; ++x) {
            // Either no box asked for this pixel or an earlier triangle covered it. Nothing sets a
            // pixel back to 1 here, so the edge tests can be skipped.
            if (!r[x]) continue;
            const float cx = static_cast<float>(x) + 0.5f;
            bool inside = true;
            for (int e = 0; e < 3 && inside; ++e) inside = ea[e] * cx + eb[e] * cy + ec[e] > kInsideMarginPx;
            if (inside) r[x] = 0;
          }
        }
      }
    }
  }
  return static_cast<long>(std::count(needed.begin(), needed.end(), uint8_t{1}));
}

int OverlayPass::Draw(const ImDrawData& data, int width, int height) {
  if (!flat_ || width <= 0 || height <= 0 || data.CmdListsCount == 0) return 0;
  const GLboolean blend = glIsEnabled(GL_BLEND), cull = glIsEnabled(GL_CULL_FACE), depth = glIsEnabled(GL_DEPTH_TEST),
                  stencil = glIsEnabled(GL_STENCIL_TEST), scissor = glIsEnabled(GL_SCISSOR_TEST);
  GLint program = 0, texture = 0, activeTexture = GL_TEXTURE0, vao = 0, arrayBuffer = 0;
  GLint blendSrcRgb = GL_ONE, blendDstRgb = GL_ZERO, blendSrcAlpha = GL_ONE, blendDstAlpha = GL_ZERO;
  GLint viewport[4] = {0, 0, width, height}, scissorBox[4] = {0, 0, width, height};
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
  // The 2D texture binding belongs to the active unit, so unit 0 is selected after the caller's
  // unit is read and before the binding is. The restore runs the other way round: texture first,
  // then unit.
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
  glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
  glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_SCISSOR_BOX, scissorBox);

  glViewport(0, 0, width, height);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has GL_ONE as its source factor so that coverage builds up: 0.5 drawn over 0.5 leaves
  // 0.5 + 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would leave 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // ImGui's coordinates, y down, onto the framebuffer.
  const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
  const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
  // Column by column, as GL expects. For a display of 800 x 600 at the origin, x = 0 maps to -1
  // and x = 800 to 1, while y = 0 maps to 1 (the top) and y = 600 to -1.
  const float proj[16] = {2.f / (r - l), 0.f, 0.f, 0.f,  0.f, 2.f / (t - b),     0.f,
                          0.f,           0.f, 0.f, -1.f, 0.f, (r + l) / (l - r), (t + b) / (b - t),
                          0.f,           1.f};
  // Uniforms belong to a program, so both get the matrix. The textured one comes second and stays
  // current, as `bound` assumes.
  glUseProgram(flat_);
  glUniformMatrix4fv(flatProj_, 1, GL_FALSE, proj);
  glUseProgram(textured_);
  glUniformMatrix4fv(texturedProj_, 1, GL_FALSE, proj);
  glUniform1i(texLoc_, 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array holds this binding, so it must follow glBindVertexArray. For the same reason,
  // restoring the caller's vertex array brings back the caller's index buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);

  const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  const ImTextureID fontTexture = atlas ? atlas->TexID : ImTextureID{};
  const ImVec2 white = atlas ? atlas->TexUvWhitePixel : ImVec2(-1.f, -1.f);
  const ImVec2 clipOff = data.DisplayPos, clipScale = data.FramebufferScale;
  constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  // The program and blend state now in force, kept across commands and lists so that GL is told
  // only of changes. Its first value must agree with the setup above: textured program, blending
  // on.
  OverlayKind bound = OverlayKind::kTextured;
  int calls = 0;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * sizeof(ImDrawIdx),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      const float x0 = (cmd.ClipRect.x - clipOff.x) * clipScale.x, y0 = (cmd.ClipRect.y - clipOff.y) * clipScale.y;
      const float x1 = (cmd.ClipRect.z - clipOff.x) * clipScale.x, y1 = (cmd.ClipRect.w - clipOff.y) * clipScale.y;
      // An empty clip lets nothing through, and an inverted one would give glScissor a negative
      // size, which is a GL error.
      if (x1 <= x0 || y1 <= y0) continue;
      int box[4];
      OverlayScissor(cmd, data, height, box);
      // GL wants the lower left corner. With height 100 and rows 11 to 21 from the top, the
      // scissor starts at row 79 and is 10 high.
      glScissor(box[0], height - box[3], box[2] - box[0], box[3] - box[1]);
      // Bound even if the command starts with a flat run, since a later run in it may sample the
      // texture.
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      const bool atlasCmd = cmd.GetTexID() == fontTexture;
      const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
      const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
      // One corner off the white pixel makes the triangle textured, and one see-through corner
      // makes it flat rather than opaque, because colour is interpolated between corners. With
      // another texture the white pixel's coordinates mean nothing, so that case is settled first.
      const auto kindOf = [&](unsigned tri) {
        if (!atlasCmd) return OverlayKind::kTextured;
        bool opaque = true;
        for (unsigned k = 0; k < 3; ++k) {
          const ImDrawVert& v = vtx[idx[tri + k]];
          if (v.uv.x != white.x || v.uv.y != white.y) return OverlayKind::kTextured;
          opaque = opaque && (v.col & IM_COL32_A_MASK) == IM_COL32_A_MASK;
        }
        return opaque ? OverlayKind::kOpaque : OverlayKind::kFlat;
      };
      for (unsigned first = 0; first < cmd.ElemCount;) {
        const OverlayKind kind = kindOf(first);
        // Extends the run while the kind stays the same. Kinds textured, textured, opaque give
        // indices 0 to 5 and 6 to 8, two draw calls. Only neighbours are joined, because blended
        // triangles depend on their order.
        unsigned end = first + 3;
        while (end < cmd.ElemCount && kindOf(end) == kind) end += 3;
        if (kind != bound) {
          // Flat and opaque use the same program and differ in blending alone.
          glUseProgram(kind == OverlayKind::kTextured ? textured_ : flat_);
          (kind == OverlayKind::kOpaque ? glDisable : glEnable)(GL_BLEND);
          bound = kind;
        }
        glDrawElementsBaseVertex(
            GL_TRIANGLES, static_cast<GLsizei>(end - first), kIndexType,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(cmd.IdxOffset + first) * sizeof(ImDrawIdx)),
            static_cast<GLint>(cmd.VtxOffset));
        ++calls;
        first = end;
      }
    }
  }

  glBindVertexArray(static_cast<GLuint>(vao));
  glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
  glUseProgram(static_cast<GLuint>(program));
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  glActiveTexture(static_cast<GLenum>(activeTexture));
  glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                      static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
  (blend ? glEnable : glDisable)(GL_BLEND);
  (cull ? glEnable : glDisable)(GL_CULL_FACE);
  (depth ? glEnable : glDisable)(GL_DEPTH_TEST);
  (stencil ? glEnable : glDisable)(GL_STENCIL_TEST);
  (scissor ? glEnable : glDisable)(GL_SCISSOR_TEST);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
  return calls;
}

}  // namespace engine::window
