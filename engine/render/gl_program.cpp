/*
 * Compiles two shader stages and links them into a program, returning 0 on failure after deleting
 * whatever was created. The caller owns the program returned.
 */
#include "engine/render/gl_program.hpp"

#include <epoxy/gl.h>

namespace engine::render {

namespace {

GLuint CompileGlStage(GLenum type, const char* source, const char* what, std::string* error) {
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  char log[1024] = {};
  glGetShaderInfoLog(s, sizeof log, nullptr, log);
  // The driver's log is cut to fit the 1024-byte buffer.
  if (error) *error = std::string(what) + " shader: " + log;
  glDeleteShader(s);
  return 0;
}

}  // namespace

unsigned LinkGlProgram(const char* vertex, const char* fragment, const char* what, std::string* error) {
  const GLuint v = CompileGlStage(GL_VERTEX_SHADER, vertex, what, error);
  // A failed vertex stage skips the fragment one, so error keeps the first message.
  const GLuint f = v ? CompileGlStage(GL_FRAGMENT_SHADER, fragment, what, error) : 0;
  if (!f) {
    if (v) glDeleteShader(v);
    return 0;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Still attached, the shaders are only marked for deletion here and go when the program does.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (ok) return p;
  if (error) *error = std::string(what) + " program does not link";
  glDeleteProgram(p);
  return 0;
}

}  // namespace engine::render
