#include <gtest/gtest.h>

#include "engine/platform/GlContext.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"

namespace rg {
namespace {

struct DialectCase {
  const char* name;
  GlslDialect dialect;
};

class ShaderDialectTest : public ::testing::TestWithParam<DialectCase> {};

// The same sources must build as desktop GLSL and as GLSL ES (Mesa accepts
// both on a desktop context), so a port to phones or browsers needs no rewrite.
TEST_P(ShaderDialectTest, EveryShaderBuilds) {
  std::string error;
  auto context = CreateSurfacelessContext(&error);
  ASSERT_TRUE(context) << error;
  for (const ShaderSource& s : shaders::All()) {
    auto program = ShaderProgram::Build(s.name, s.vertex, s.fragment, &error, GetParam().dialect);
    EXPECT_TRUE(program) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Dialects, ShaderDialectTest,
                         ::testing::Values(DialectCase{"Core330", GlslDialect::Core330},
                                           DialectCase{"Es300", GlslDialect::Es300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShaderProgramTest, BrokenSourceIsAnErrorNamingTheShader) {
  std::string error;
  auto context = CreateSurfacelessContext(&error);
  ASSERT_TRUE(context) << error;
  auto program = ShaderProgram::Build("broken", "void main() { nonsense; }",
                                      "out vec4 c; void main() { c = vec4(1.0); }", &error);
  EXPECT_FALSE(program);
  EXPECT_NE(error.find("broken"), std::string::npos);
}

}  // namespace
}  // namespace rg
