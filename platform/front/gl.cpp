// Shader compilation and error reporting for the front end's GL code.
#include "platform/front/gl.h"

#include <utility>
#include <vector>

#include "platform/core/frame_work.h"
#include "platform/core/log.h"

namespace engine::gl {
namespace {

// Asks the driver for the log's length first, then reads the log into a buffer of that size.
// Programs and shaders need different GL calls for the same question.
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the terminating null, so 1 means an empty log, just as 0 does.
  if (length <= 1) return {};
  std::vector<char> text(static_cast<std::size_t>(length));
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

// Returns a shader the caller must delete, or 0 after logging the driver's message. Failed
// attempts count in the tally as well.
GLuint Compile(std::string_view name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  ++engine::FrameWork::tally().shadersCompiled;
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    Log("Renderer: " + std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
        " shader failed to compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// Both stages are compiled even if the first fails, so one run logs the errors of both. id_ is set
// only after a successful link, which is what valid() relies on.
Program::Program(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vs && fs) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) {
      id_ = program;
    } else {
      Log("Renderer: " + std::string(name) + " program failed to link: " + InfoLog(program, true));
      glDeleteProgram(program);
    }
  }
  // Once linked, the program no longer needs its shader objects. GL only marks an attached shader
  // for deletion and frees it along with the program.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

// Leaves 0 in the source, so its destructor does not delete the program that has just moved here.
Program::Program(Program&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

Program& Program::operator=(Program&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

GLint Program::Uniform(const char* name) const {
  return id_ ? glGetUniformLocation(id_, name) : -1;
}

bool CheckError(std::string_view where) {
  bool clean = true;
  // A broken state can report errors every frame; the first few are enough to see the problem.
  static int reported = 0;
  constexpr int kMaxReports = 20;
  // Several error flags can be pending, so they are read one by one; the bound keeps a context
  // that reports errors endlessly from hanging the frame.
  for (int i = 0; i < 8; ++i) {
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR) break;
    clean = false;
    // Past the limit, errors are still drained and still make the result false; they are just not
    // logged. The 21st error writes the closing notice, and reported then stays at 21.
    if (reported > kMaxReports) continue;
    if (++reported > kMaxReports) {
      Log("Renderer: further GL errors are not reported");
      continue;
    }
    Log("Renderer: GL error 0x" +
        [e] {
          static const char* hex = "0123456789abcdef";
          std::string s;
          // Takes four bits at a time from the top, so 0x0502 gives the digits 0, 5, 0, 2.
          for (int shift = 12; shift >= 0; shift -= 4) s += hex[(e >> shift) & 0xF];
          return s;
        }() +
        " at " + std::string(where));
  }
  return clean;
}

}  // namespace engine::gl
