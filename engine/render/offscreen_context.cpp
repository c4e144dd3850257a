/*
 * Brings up EGL without a window, makes an OpenGL context on it and builds a framebuffer from two
 * renderbuffers. Creation goes in strict order: display, context, making it current, then GL
 * objects; the destructor undoes this in reverse. The new context is left current with its
 * framebuffer bound.
 */
#include "engine/render/offscreen_context.hpp"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "engine/core/log.hpp"

namespace engine::render {

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  if (!epoxy_has_egl()) return fail("no EGL library");
  EGLDisplay display = EGL_NO_DISPLAY;
  // The platform is a client extension, so it is asked for with no display, before one exists.
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
    display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) return fail("EGL has no surfaceless platform");
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) return fail("EGL does not initialise");
  if (!epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context")) {
    // Once the display is initialised, a failure has to terminate it before returning.
    eglTerminate(display);
    return fail("EGL cannot make a context without a surface");
  }
  // EGL starts with OpenGL ES as the bound API; without this the desktop core profile attributes
  // would not apply.
  eglBindAPI(EGL_OPENGL_API);
  const EGLint attribs[] = {
      EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attribs);
  if (context == EGL_NO_CONTEXT) {
    eglTerminate(display);
    return fail("EGL cannot make an OpenGL 3.3 core context");
  }
  // The constructor is private, so make_unique cannot reach it. From here on the object owns the
  // display and context, and the early return for an incomplete framebuffer cleans up through the
  // destructor.
  auto out = std::unique_ptr<OffscreenContext>(new OffscreenContext());
  out->display_ = display;
  out->context_ = context;
  out->width_ = width;
  out->height_ = height;
  // The GL calls below need a current context.
  out->MakeCurrent();

  glGenFramebuffers(1, &out->fbo_);
  glGenRenderbuffers(1, &out->color_);
  glGenRenderbuffers(1, &out->depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, out->color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, out->depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, out->fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, out->color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, out->depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    return fail("the offscreen framebuffer is incomplete");
  out->rendererName_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  Log().info("offscreen GL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)), out->rendererName_);
  return out;
}

// GL objects can be deleted only with their own context current. It is then released before it is
// destroyed, since EGL puts off destroying a context that is still current.
OffscreenContext::~OffscreenContext() {
  if (!display_) return;
  MakeCurrent();
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
  eglTerminate(display_);
}

void OffscreenContext::MakeCurrent() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }

}  // namespace engine::render
