/*
 * Builds a linked OpenGL program from a vertex and a fragment source and sets its uniforms by
 * name. Build prepends the dialect's header, compiles both stages and links them, and on failure
 * returns null with the driver's log in `error`. Set writes to whichever program is current, so
 * Use must come before it. Location remembers each lookup in a mutable map, which lets the const
 * setters fill it.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Gl.h"

namespace rg {
namespace {

// The version line has to come first, so sources must not carry their own. ES gives fragment
// floats and shadow samplers no default precision, hence the extra lines.
std::string_view Prefix(GlslDialect dialect) {
  return dialect == GlslDialect::Core330
             ? "#version 330 core\n"
             : "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

std::string InfoLog(unsigned object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one byte, so an empty log still gives a valid, terminated buffer.
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.c_str();
}

unsigned Compile(GLenum stage, std::string_view prefix, std::string_view source,
                 std::string* error) {
  const unsigned shader = glCreateShader(stage);
  const char* parts[] = {prefix.data(), source.data()};
  // Explicit lengths, because a string_view need not end in a null.
  const GLint lengths[] = {static_cast<GLint>(prefix.size()), static_cast<GLint>(source.size())};
  glShaderSource(shader, 2, parts, lengths);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    *error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(std::string_view name, std::string_view vertex,
                                                    std::string_view fragment, std::string* error,
                                                    GlslDialect dialect) {
  std::string log;
  const std::string_view prefix = Prefix(dialect);
  const unsigned vs = Compile(GL_VERTEX_SHADER, prefix, vertex, &log);
  // Skipped after a vertex failure, so `log` keeps the first error; in the branch below only `vs`
  // can be left to delete.
  const unsigned fs = vs ? Compile(GL_FRAGMENT_SHADER, prefix, fragment, &log) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    *error = std::string(name) + " shader: " + log;
    return nullptr;
  }
  const unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // While attached the shaders are only marked for deletion, and they go with the program. Doing
  // it before the link check covers both outcomes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    *error = std::string(name) + " program: " + InfoLog(program, true);
    glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() {
  glDeleteProgram(program_);
}

void ShaderProgram::Use() const {
  glUseProgram(program_);
}

// Keyed by the literal's address: every caller passes string literals.
int ShaderProgram::Location(const char* uniform) const {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  const int location = glGetUniformLocation(program_, uniform);
  // A name the program lacks is cached too, as -1, which glUniform* ignores.
  locations_.emplace(uniform, location);
  return location;
}

void ShaderProgram::Set(const char* u, int v) const {
  glUniform1i(Location(u), v);
}
void ShaderProgram::Set(const char* u, float v) const {
  glUniform1f(Location(u), v);
}
void ShaderProgram::Set(const char* u, Vec2 v) const {
  glUniform2fv(Location(u), 1, &v.x);
}
void ShaderProgram::Set(const char* u, Vec3 v) const {
  glUniform3fv(Location(u), 1, &v.x);
}
void ShaderProgram::Set(const char* u, Vec4 v) const {
  glUniform4fv(Location(u), 1, &v.x);
}
void ShaderProgram::Set(const char* u, const glm::mat3& v) const {
  // GL_FALSE: glm already stores matrices by column, as OpenGL expects.
  glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* u, const Mat4& v) const {
  glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace rg
