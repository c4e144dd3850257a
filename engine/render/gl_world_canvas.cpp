/*
 * Draws a batch of triangles given in viewport pixels, with one indexed draw for each command that
 * has something visible. Init links the program and records the vertex layout in a vertex array.
 * Draw then refills the shared vertex and index buffers, sets the depth and blend state and walks
 * the commands in order, each with its own clip and texture. Init has to succeed first, as Draw
 * does nothing without a program.
 */
#include "engine/render/gl_world_canvas.hpp"

#include <algorithm>
#include <cstddef>

#include <epoxy/gl.h>

#include "engine/render/gl_program.hpp"

namespace engine::render {

namespace {

// Positions are pixels from the top left, so y is flipped: in an 800 by 600 viewport (200, 150)
// becomes (-0.5, 0.5). Depth goes through with w = 1, so it must already be a normalised device
// depth.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aDepth;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos.x / uViewport.x * 2.0 - 1.0, 1.0 - aPos.y / uViewport.y * 2.0, aDepth, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

}  // namespace

GlWorldCanvasPass::~GlWorldCanvasPass() {
  if (program_) glDeleteProgram(program_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
}

bool GlWorldCanvasPass::Init(std::string* error) {
  program_ = LinkGlProgram(kVertex, kFragment, "world canvas", error);
  // Leaves the buffer handles at 0, which the destructor skips.
  if (!program_) return false;
  viewportLoc_ = glGetUniformLocation(program_, "uViewport");
  texLoc_ = glGetUniformLocation(program_, "uTex");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The element buffer binding is stored in the bound vertex array, so vao_ has to be bound before
  // this and unbound only once the layout is complete.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  constexpr GLsizei stride = sizeof(WorldCanvasVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(WorldCanvasVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(WorldCanvasVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(WorldCanvasVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(WorldCanvasVertex, depth)));
  glBindVertexArray(0);
  return true;
}

int GlWorldCanvasPass::Draw(const WorldCanvasBatch& batch, int x, int y, int width, int height) {
  if (batch.empty() || !program_) return 0;
  // The pass leaves the state as it found it.
  const GLboolean cull = glIsEnabled(GL_CULL_FACE), blend = glIsEnabled(GL_BLEND),
                  depthTest = glIsEnabled(GL_DEPTH_TEST);
  GLboolean depthMask = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  GLint depthFunc = GL_LESS, blendSrc = GL_ONE, blendDst = GL_ZERO;
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
  glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrc);
  glGetIntegerv(GL_BLEND_DST_RGB, &blendDst);
  glUseProgram(program_);
  glUniform2f(viewportLoc_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(texLoc_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(WorldCanvasVertex)),
               batch.vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * sizeof(uint32_t)),
               batch.indices.data(), GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  // Equal depth passes, so a canvas level with a surface still shows. With depth writes off, the
  // command order decides which canvas lies on top.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  int calls = 0;
  for (const WorldCanvasCommand& c : batch.commands) {
    if (c.indexCount == 0) continue;
    // The command's clip, in the viewport's pixels from the top, as a scissor from the bottom.
    const int left = std::clamp(static_cast<int>(c.clip.x), 0, width);
    // Left and top drop the fraction while right and bottom round to nearest: 10.6 gives 10 on the
    // left, 20.6 gives 21 on the right.
    const int right = std::clamp(static_cast<int>(c.clip.z + 0.5f), 0, width);
    const int top = std::clamp(static_cast<int>(c.clip.y), 0, height);
    const int bottom = std::clamp(static_cast<int>(c.clip.w + 0.5f), 0, height);
    // An empty clip draws nothing, and glScissor rejects negative sizes.
    if (right <= left || bottom <= top) continue;
    // With y 0, height 600, top 100 and bottom 250, the box starts at 350 and is 150 high.
    glScissor(x + left, y + height - bottom, right - left, bottom - top);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(c.texture));
    // firstIndex counts indices but GL takes a byte offset: 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
    ++calls;
  }
  glBindVertexArray(0);
  glDepthFunc(static_cast<GLenum>(depthFunc));
  glDepthMask(depthMask);
  glBlendFunc(static_cast<GLenum>(blendSrc), static_cast<GLenum>(blendDst));
  (blend ? glEnable : glDisable)(GL_BLEND);
  (cull ? glEnable : glDisable)(GL_CULL_FACE);
  (depthTest ? glEnable : glDisable)(GL_DEPTH_TEST);
  glScissor(x, y, width, height);
  return calls;
}

}  // namespace engine::render
