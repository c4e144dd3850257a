#pragma once
// A GL program from a vertex and a fragment source, for the passes that need no more than that.
#include <string>

namespace engine::render {

// The linked program, or 0 with `error` saying why (`what` names the pass in it). Needs a current
// OpenGL 3.3 core context.
unsigned LinkGlProgram(const char* vertex, const char* fragment, const char* what, std::string* error);

}  // namespace engine::render
