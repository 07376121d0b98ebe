#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"

namespace rg {

// Which GLSL the sources are compiled as. They are written once in the
// common subset of both; only the version line (and ES precision) differs.
enum class GlslDialect { Core330, Es300 };

// The dialect of the context the platform gives: OpenGL 3.3 core on the desktop, WebGL 2
// (OpenGL ES 3.0) in the browser.
#ifdef __EMSCRIPTEN__
inline constexpr GlslDialect kContextDialect = GlslDialect::Es300;
#else
inline constexpr GlslDialect kContextDialect = GlslDialect::Core330;
#endif

// A linked vertex + fragment program.
class ShaderProgram {
 public:
  static std::unique_ptr<ShaderProgram> Build(std::string_view name, std::string_view vertex,
                                              std::string_view fragment, std::string* error,
                                              GlslDialect dialect = kContextDialect);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  int Location(const char* uniform) const;
  void Set(const char* uniform, int value) const;
  void Set(const char* uniform, float value) const;
  void Set(const char* uniform, Vec2 value) const;
  void Set(const char* uniform, Vec3 value) const;
  void Set(const char* uniform, Vec4 value) const;
  void Set(const char* uniform, const glm::mat3& value) const;
  void Set(const char* uniform, const Mat4& value) const;

 private:
  explicit ShaderProgram(unsigned program) : program_(program) {}
  unsigned program_;
  mutable std::unordered_map<const char*, int> locations_;
};

}  // namespace rg
