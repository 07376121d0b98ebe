/*
 * Holds the GLSL of the six programs the renderer builds, each a vertex and a fragment text. The
 * renderer sets uniforms by name, so a rename here needs the same in its Set calls. The lit,
 * shadow depth and outline programs agree on attribute locations because they draw the same bound
 * meshes; particles and overlay have layouts of their own, and the sky uses no attributes.
 */
#include "engine/render/Shaders.h"

#include <array>

namespace rg::shaders {

// Shadow dims only the sun's diffuse light and highlight; ambient light, rim and emission stay. In
// SunVisibility, f = 0.5 gives texel weights 0.5, 1, 1, 0.5, so each pair sums to 1.5 and its tap
// sits 0.67 or 0.33 of the way across. The four products add up to 3 * 3, hence the division by 9.
// Wrapped diffuse reaches 0 at a dot product of -0.3, gives 0.23 at 0 and 1 at 1. Unlit replaces
// all lighting with the plain colour, and emission is added after that.
const ShaderSource kLit{"lit", R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vShadowPosition;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = normalize(uNormalMatrix * aNormal);
  // Sampling the shadow a little off the surface keeps it from shadowing itself.
  vShadowPosition = uShadowMatrix * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0);
  gl_Position = uViewProjection * world;
}
)",
                        R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vShadowPosition;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uUnlit;
uniform float uRim;
uniform vec3 uCameraPosition;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;

// A 3x3 grid of filtered taps one texel apart weighs, along each axis, four
// texels 1 - f, 1, 1, f (f: where the point falls within its texel). Two
// filtered taps, each placed within a pair of those texels and weighted by the
// pair's sum, give the same: four taps instead of nine.
float SunVisibility() {
  vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  vec2 t = p.xy / uShadowTexel - 0.5;
  vec2 f = fract(t);
  vec2 texel = t - f;
  vec2 low = (texel - 0.5 + 1.0 / (2.0 - f)) * uShadowTexel;
  vec2 high = (texel + 1.5 + f / (1.0 + f)) * uShadowTexel;
  vec2 lowWeight = 2.0 - f;
  vec2 highWeight = 1.0 + f;
  float sum = lowWeight.x * lowWeight.y * texture(uShadowMap, vec3(low, p.z)) +
              highWeight.x * lowWeight.y * texture(uShadowMap, vec3(high.x, low.y, p.z)) +
              lowWeight.x * highWeight.y * texture(uShadowMap, vec3(low.x, high.y, p.z)) +
              highWeight.x * highWeight.y * texture(uShadowMap, vec3(high, p.z));
  return sum / 9.0;
}

// Whole powers by multiplying: far cheaper than pow() on a software renderer.
float Cube(float x) { return x * x * x; }
float Power24(float x) {
  float x6 = Cube(x) * Cube(x);
  float x12 = x6 * x6;
  return x12 * x12;
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uCameraPosition - vWorldPosition);
  // Wrapped diffuse: a soft terminator instead of a hard half-lit edge.
  float diffuse = clamp((dot(n, uToSun) + 0.3) / 1.3, 0.0, 1.0);
  float sun = mix(1.0, SunVisibility(), uShadowStrength);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 color = uColor.rgb * (ambient + uSunColor * diffuse * sun);
  vec3 halfway = normalize(uToSun + toEye);
  color += uSunColor * (0.12 * sun * Power24(max(dot(n, halfway), 0.0)));
  float fresnel = Cube(1.0 - max(dot(n, toEye), 0.0));
  color += uRim * fresnel * uAmbientSky;
  color = mix(color, uColor.rgb, uUnlit) + uEmission;
  fragColor = vec4(color, uColor.a);
}
)"};

// Only the depth is used later; the constant colour just gives the fragment stage an output.
const ShaderSource kShadowDepth{"shadow depth", R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)",
                                R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)"};

// Clip space spans 2 units across the viewport, so 3 pixels of 1920 are 3 * 2 / 1920 = 0.003125.
// Multiplying by clip.w cancels the later perspective divide. A normal that points almost straight
// along the view has no usable screen direction; the length test avoids dividing by nearly zero.
const ShaderSource kOutline{"outline", R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uViewport;
uniform float uWidthPixels;
void main() {
  vec4 clip = uViewProjection * uModel * vec4(aPosition, 1.0);
  vec2 screenNormal = (uViewProjection * vec4(uNormalMatrix * aNormal, 0.0)).xy;
  float len = length(screenNormal);
  if (len > 1e-5) screenNormal /= len;
  // Pushed out in screen space so the outline is as wide near and far.
  clip.xy += screenNormal * uWidthPixels * 2.0 / uViewport * clip.w;
  gl_Position = clip;
}
)",
                            R"(
out vec4 fragColor;
uniform vec4 uColor;
void main() { fragColor = uColor; }
)"};

// Vertices 0, 1 and 2 land on (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole
// screen without a diagonal seam. vHeight runs from 0 at the bottom edge to 1 at the top edge and
// reaches 2 only off screen. Being at depth 1, it needs a depth test that accepts equality.
const ShaderSource kSky{"sky", R"(
out float vHeight;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vHeight = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);  // the far plane: behind everything drawn
}
)",
                        R"(
in float vHeight;
out vec4 fragColor;
uniform vec4 uTop;
uniform vec4 uBottom;
void main() { fragColor = mix(uBottom, uTop, smoothstep(0.0, 1.0, vHeight)); }
)"};

// Positions arrive in world space. The shape is a float tested at half steps: below 0.5 a disc,
// solid to half its radius and faded out at the rim; above 1.5 a four-pointed star with a round
// glow; between them the full square. For the star, (0.5, 0) has a root sum of 0.71 and is solid,
// while (0.5, 0.5) has 1.41 and keeps only the glow, about 0.02.
const ShaderSource kParticle{"particle", R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShape;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)",
                             R"(
in vec2 vUv;
in vec4 vColor;
in float vShape;
out vec4 fragColor;
void main() {
  vec2 p = vUv * 2.0 - 1.0;
  float alpha = 1.0;
  if (vShape < 0.5) {
    alpha = 1.0 - smoothstep(0.5, 1.0, length(p));
  } else if (vShape > 1.5) {
    vec2 q = abs(p);
    float star = 1.0 - smoothstep(0.75, 1.0, sqrt(q.x) + sqrt(q.y));
    alpha = max(star, exp(-dot(p, p) * 8.0));
  }
  fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)"};

// Positions are pixels from the bottom left: on a viewport 800 wide, x = 400 becomes 0 and x = 800
// becomes 1. The vertex colour multiplies the texture, alpha included.
const ShaderSource kOverlay{"overlay", R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)",
                            R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)"};

// The array is static so the span stays valid after the return. A new program has to be added here
// as well, and the array's size raised.
std::span<const ShaderSource> All() {
  static const std::array<ShaderSource, 6> all{kLit, kShadowDepth, kOutline,
                                               kSky, kParticle,    kOverlay};
  return all;
}

}  // namespace rg::shaders
