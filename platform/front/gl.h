// The one place the OpenGL ES 3.0 headers come in (the browser build offers the same API as
// WebGL 2), plus a small program wrapper. Included only by the front end's sources.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>

namespace engine::gl {

// A linked vertex + fragment program. A source that fails to compile or link is logged with
// the driver's message; the program then stays invalid and draws nothing.
class Program {
public:
  Program() = default;
  Program(std::string_view name, const char* vertexSource, const char* fragmentSource);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  Program(Program&& other) noexcept;
  Program& operator=(Program&& other) noexcept;

  bool valid() const { return id_ != 0; }
  GLuint id() const { return id_; }
  // -1 when the program has no such active uniform (glUniform ignores -1).
  GLint Uniform(const char* name) const;

private:
  GLuint id_ = 0;
};

// Logs any pending GL error with the place it was noticed; true when there was none.
bool CheckError(std::string_view where);

}  // namespace engine::gl
