/*
 * Turns a World into GL calls, one frame at a time. The public Render refills the shared scene and
 * hands over to State::Render, which resizes followed textures, sorts the cameras, draws the
 * shadow map, then the texture cameras, the screen cameras and the 2D quads. The passes talk
 * through State: `shadow` has to be settled before a camera is hashed or drawn, and `blended`
 * points into the scene's meshes, so the scene must not change during a frame. The mesh passes put
 * back the GL switches they flip, because the next one relies on what ResetState set.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/PictureHash.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTargetCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SwipeLine.h"

namespace rg {
namespace {

// Used both for drawing and for hashing a picture, so the two agree on a material that sets no
// rim.
constexpr float kDefaultRim = 0.35f;
// Frames between sweeps of the texture and target caches; the mesh cache is swept every frame.
constexpr long kCollectEveryFrames = 60;
constexpr Color kNoCameraColor{0.08f, 0.08f, 0.1f, 1};

// The light every surface gets: the scene's sun, or a plain one from above
// when the scene has none.
struct Sunlight {
  // Stands only when the scene has no light; a real one overwrites it with its own rotation.
  Quat rotation = EulerToQuat({50, -30, 0});
  Vec3 color{1};
  Vec3 ambientSky;
  Vec3 ambientGround;
  bool shadows = false;
  float shadowStrength = 0;

  // Without a light, colours come from a default-constructed Light, but at intensity 0.6 and with
  // shadows off. Everything is copied out, as `l` may refer to the local `fallback`.
  explicit Sunlight(const Light* light) {
    const Light fallback;
    const Light& l = light ? *light : fallback;
    if (light) rotation = light->transform().rotation();
    color = Vec3(l.color.r, l.color.g, l.color.b) * (light ? l.intensity : 0.6f);
    ambientSky = {l.ambientSky.r, l.ambientSky.g, l.ambientSky.b};
    ambientGround = {l.ambientGround.r, l.ambientGround.g, l.ambientGround.b};
    shadows = light && l.castShadows;
    shadowStrength = l.shadowStrength;
  }
  // The light travels along its rotated forward axis; negated, this points from a surface to the
  // sun, as the dot products of the lit shader expect.
  Vec3 toSun() const { return -(rotation * kForward); }
};

Vec3 Rgb(Color c) {
  return {c.r, c.g, c.b};
}

// Sub-meshes past the end of the list share its last material: with 2 materials, sub-mesh 4 gets
// index 1. The list must hold at least one entry, since size() - 1 is unsigned. An entry may be
// null, and callers skip that sub-mesh.
const Material* MaterialFor(const MeshRenderer& r, size_t subMesh) {
  const auto& materials = r.materials();
  return materials[std::min(subMesh, materials.size() - 1)].get();
}

// GL takes the start as a byte offset into the bound index buffer, so firstIndex 6 becomes 24. The
// mesh has to be bound and a program in use.
void DrawSubMesh(const SubMesh& s) {
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(s.firstIndex * sizeof(uint32_t)));
}

bool Visible(unsigned layerBit, const Camera& camera) {
  return camera.cullingMask & layerBit;
}

// Everything one camera's picture needs while it is drawn.
struct View {
  const Camera* camera;
  PixelSize size;
  Mat4 viewMatrix;
  Mat4 viewProjection;
  Frustum frustum;

  // The cheap layer test comes first and spares hidden layers the sphere test.
  bool Sees(const MeshItem& item) const {
    return Visible(item.layerBit, *camera) && frustum.Intersects(item.centre, item.radius);
  }
};

// The height must not be 0, as it divides. The frustum is cut from the combined matrix and so lies
// in world space, where the items' centres are.
View MakeView(const Camera& camera, PixelSize size) {
  const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
  const Mat4 viewMatrix = camera.ViewMatrix();
  const Mat4 viewProjection = camera.ProjectionMatrix(aspect) * viewMatrix;
  return {&camera, size, viewMatrix, viewProjection, Frustum(viewProjection)};
}

// The sun's shadow for a frame: drawn once, fitted to the screen's view, and
// read by every camera of the world (a camera into a texture draws none of its
// own; outside the map nothing is shadowed).
struct SunShadow {
  // While off, the identity matrix is still uploaded, but DrawSurface sends strength 0, which
  // cancels whatever the shader samples.
  bool on = false;
  Mat4 matrix{1};
};

void AddColor(PictureHash& hash, Color c) {
  hash.Add(Vec4(c.r, c.g, c.b, c.a));
}

// One see-through sub-mesh waiting to be sorted. Depth is that of the whole item's centre, so
// sub-meshes of one item tie and the stable sort keeps them in mesh order.
struct BlendedDraw {
  float depth;
  const MeshItem* item;
  size_t subMesh;
  const Material* material;
};

}  // namespace

// Everything that outlives a frame. The vectors are cleared rather than rebuilt, which keeps their
// storage. Construction and destruction both call GL, so the context must be current for each.
struct Renderer::State {
  std::unique_ptr<ShaderProgram> lit, shadowDepth, outline, sky, particle, overlay;
  GpuMeshCache meshes;
  GpuTextureCache textures;
  RenderTargetCache targets;
  ShadowMap shadowMap;
  OverlayPass overlayPass;
  ParticlePass particlePass;
  // Core profile refuses to draw without a vertex array bound; the sky has no vertex data and
  // binds this empty one.
  unsigned emptyVertexArray = 0;
  RenderScene scene;
  DrawList2D lineQuads;
  std::vector<BlendedDraw> blended;
  std::vector<MeshItem> casterItems;
  std::vector<const ParticleSystem*> particles;
  RenderStats stats;
  // Reset by every Render, then read by SetFrameUniforms, DrawSurface and PictureOf.
  SunShadow shadow;
  // Raised before drawing, so the first frame is 1 and a fresh Target, whose drawnFrame is 0,
  // cannot pass for one already drawn this frame.
  long frame = 0;

  State() { glGenVertexArrays(1, &emptyVertexArray); }
  ~State() { glDeleteVertexArrays(1, &emptyVertexArray); }

  // The && chain stops at the first program that fails, leaving the later ones null; Create then
  // drops the whole State.
  bool BuildShaders(std::string* error) {
    const auto build = [&](const ShaderSource& s, std::unique_ptr<ShaderProgram>& out) {
      out = ShaderProgram::Build(s.name, s.vertex, s.fragment, error);
      return out != nullptr;
    };
    return build(shaders::kLit, lit) && build(shaders::kShadowDepth, shadowDepth) &&
           build(shaders::kOutline, outline) && build(shaders::kSky, sky) &&
           build(shaders::kParticle, particle) && build(shaders::kOverlay, overlay);
  }

  void Render(const DrawList2D* overlayList, PixelSize size);
  void FollowImageSizes(const DrawList2D& overlayList);
  void DrawTextureCameras(const Sunlight& sun);
  uint64_t PictureOf(const View& view, const Sunlight& sun) const;
  void DrawCamera(const View& view, const Sunlight& sun, unsigned framebuffer);
  SunShadow DrawShadows(const View& view, const Sunlight& sun);
  void Clear(const Camera& camera);
  void DrawSky(const Camera& camera);
  void SetFrameUniforms(const View& view, const Sunlight& sun);
  void DrawSurface(const MeshItem& item, const SubMesh& subMesh, const Material& material,
                   float alpha, float shadowStrength);
  void DrawOutlines(const View& view);
  void Draw2D(const std::vector<Quad2D>& quads, PixelSize size);
  void ResetState() const;
};

// GL state belongs to the context and may have been changed between frames, so each frame starts
// from this baseline.
void Renderer::State::ResetState() const {
  glEnable(GL_DEPTH_TEST);
  // LEQUAL rather than LESS lets the sky, at depth exactly 1, pass against a depth buffer cleared
  // to 1.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  // Meshes are wound for a left-handed world: front faces turn clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_BLEND);
  // Alpha has its own factors so coverage adds up in a texture: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
  // = 0.75, where SRC_ALPHA would leave 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // A scissor left on would also cut the clears down to its rectangle.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Has to run before any view is made, since target size and aspect both come from the texture's
// size. If several quads show one texture, the last in the list decides.
void Renderer::State::FollowImageSizes(const DrawList2D& overlayList) {
  for (const Quad2D& quad : overlayList.quads) {
    if (!quad.renderTarget) continue;
    // The bounding box of the corners is measured, so a rotated quad gets the size of the box
    // around it.
    Vec2 lo = quad.corners[0], hi = quad.corners[0];
    for (const Vec2& c : quad.corners) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    for (Camera* camera : scene.cameras) {
      RenderTexture* texture = camera->targetTexture.get();
      if (!texture || texture->id != quad.renderTarget || !texture->followImageSize) continue;
      // Adding 0.5 before the cast rounds to the nearest pixel: 99.6 becomes 100. The minimum of 1
      // keeps a collapsed quad from giving a zero height to divide by.
      texture->width = std::max(1, static_cast<int>(hi.x - lo.x + 0.5f));
      texture->height = std::max(1, static_cast<int>(hi.y - lo.y + 0.5f));
    }
  }
}

// Casters are chosen by the lead camera's layers but not by its frustum, because something off
// screen can still throw a shadow into view. Leaves the shadow map bound for drawing; DrawCamera
// then binds its own framebuffer and viewport.
SunShadow Renderer::State::DrawShadows(const View& view, const Sunlight& sun) {
  casterItems.clear();
  for (const MeshItem& item : scene.meshes)
    if (item.renderer->castShadows && Visible(item.layerBit, *view.camera))
      casterItems.push_back(item);
  // A View keeps only the combined matrix, so the projection is built again for fitting the box.
  const Mat4 projection = view.camera->ProjectionMatrix(static_cast<float>(view.size.width) /
                                                        static_cast<float>(view.size.height));
  const int mapSize = ShadowMap::SizeFor(view.size);
  const Mat4 lightMatrix =
      FitShadowBox(view.viewMatrix, projection, sun.rotation, casterItems, mapSize);
  shadowMap.BindForDrawing(mapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Thin parts (a floor, a plane) must cast from either side.
  glDisable(GL_CULL_FACE);
  // Pushes the stored depths away from the light, more on steep slopes, so lit surfaces do not
  // shadow themselves.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  ++stats.shadowMaps;
  shadowDepth->Use();
  shadowDepth->Set("uLightViewProjection", lightMatrix);
  // Casters outside the fitted box cannot reach the map and are skipped.
  const Frustum shadowBox(lightMatrix);
  for (const MeshItem& item : casterItems) {
    if (!shadowBox.Intersects(item.centre, item.radius)) continue;
    const auto& subMeshes = item.renderer->mesh->subMeshes();
    bool bound = false;
    for (size_t i = 0; i < subMeshes.size(); ++i) {
      const Material* m = MaterialFor(*item.renderer, i);
      // See-through materials cast no shadow.
      if (!m || m->IsBlended()) continue;
      // Bound at the first solid sub-mesh, so a mesh that is wholly see-through costs no bind.
      if (!bound) {
        meshes.Bind(item.renderer->mesh);
        shadowDepth->Set("uModel", item.model);
        bound = true;
      }
      DrawSubMesh(subMeshes[i]);
      ++stats.drawCalls;
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  // On even when nothing was cast: the cleared map then shadows nothing.
  return {true, lightMatrix};
}

void Renderer::State::Clear(const Camera& camera) {
  // glClear obeys the depth mask; with writes off the old depth would stay.
  glDepthMask(GL_TRUE);
  switch (camera.clear) {
    case Camera::Clear::Sky:  // the sky fills in what the solid surfaces leave (DrawSky)
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::Clear::SolidColor: {
      const Color c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    // Colour is kept, so this camera draws over what earlier ones left in the same framebuffer.
    case Camera::Clear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
  }
}

// On the far plane, drawn after the solid surfaces: only the pixels they left
// are shaded, and what is blended later goes over it as over a cleared sky.
void Renderer::State::DrawSky(const Camera& camera) {
  if (camera.clear != Camera::Clear::Sky) return;
  glDepthMask(GL_FALSE);
  // The sky triangle turns counter-clockwise, which counts as a back face here and would be
  // culled.
  glDisable(GL_CULL_FACE);
  sky->Use();
  sky->Set("uTop", Vec4(Rgb(camera.skyTop), 1));
  sky->Set("uBottom", Vec4(Rgb(camera.skyBottom), 1));
  glBindVertexArray(emptyVertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

// Uniforms stay with their program, so these are set once per camera and still hold when
// DrawCamera returns to `lit` for the see-through surfaces.
void Renderer::State::SetFrameUniforms(const View& view, const Sunlight& sun) {
  lit->Use();
  lit->Set("uViewProjection", view.viewProjection);
  lit->Set("uShadowMatrix", shadow.matrix);
  lit->Set("uCameraPosition", view.camera->transform().position());
  lit->Set("uToSun", sun.toSun());
  lit->Set("uSunColor", sun.color);
  lit->Set("uAmbientSky", sun.ambientSky);
  lit->Set("uAmbientGround", sun.ambientGround);
  // At least 1, so the divisions below work when no shadow map has been drawn.
  const float mapSize = static_cast<float>(std::max(shadowMap.size(), 1));
  lit->Set("uShadowTexel", 1.0f / mapSize);
  // About two shadow texels of a 40 m box: enough to clear acne on slopes.
  lit->Set("uShadowNormalOffset", 2.0f * ShadowMap::kShadowDistance / mapSize);
  lit->Set("uShadowMap", 1);
  // The shadow map sits on unit 1; unit 0 is made active again for the texture binds that follow.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap.depthTexture());
  glActiveTexture(GL_TEXTURE0);
}

// Expects `lit` in use and the item's mesh bound. Solid callers pass alpha 1, see-through ones the
// material's clamped alpha.
void Renderer::State::DrawSurface(const MeshItem& item, const SubMesh& subMesh,
                                  const Material& material, float alpha, float shadowStrength) {
  lit->Set("uModel", item.model);
  lit->Set("uNormalMatrix", item.normalMatrix);
  lit->Set("uColor", Vec4(Rgb(material.color), alpha));
  lit->Set("uEmission", Rgb(material.emission));
  lit->Set("uUnlit", material.unlit ? 1.0f : 0.0f);
  lit->Set("uRim", material.GetFloat(Material::kRim, kDefaultRim));
  // Strength 0 turns shadows off for this surface without needing a second shader.
  const bool shadowed = shadow.on && item.renderer->receiveShadows;
  lit->Set("uShadowStrength", shadowed ? shadowStrength : 0.0f);
  DrawSubMesh(subMesh);
  ++stats.drawCalls;
}

// Runs after the solid surfaces, so the depth test hides outlines behind them, and with blending
// on, so the colour's alpha counts. Program and culling change only once a visible outlined item
// turns up.
void Renderer::State::DrawOutlines(const View& view) {
  bool any = false;
  for (const MeshItem& item : scene.meshes) {
    if (!item.outline || !view.Sees(item)) continue;
    if (!any) {
      // The mesh's back faces, pushed out: they show only around its silhouette.
      glCullFace(GL_FRONT);
      outline->Use();
      outline->Set("uViewProjection", view.viewProjection);
      outline->Set("uViewport", Vec2(view.size.width, view.size.height));
      any = true;
    }
    const Color c = item.outline->color;
    outline->Set("uColor", Vec4(c.r, c.g, c.b, c.a));
    outline->Set("uWidthPixels", item.outline->widthPixels);
    outline->Set("uModel", item.model);
    outline->Set("uNormalMatrix", item.normalMatrix);
    meshes.Bind(item.renderer->mesh);
    for (const SubMesh& s : item.renderer->mesh->subMeshes()) {
      DrawSubMesh(s);
      ++stats.drawCalls;
    }
  }
  if (any) glCullFace(GL_BACK);
}

// Solid sub-meshes are drawn during the walk over the scene, while see-through ones are queued in
// `blended` until the sky and outlines are down, because blending needs the finished picture
// behind it.
void Renderer::State::DrawCamera(const View& view, const Sunlight& sun, unsigned framebuffer) {
  ++stats.cameras;
  const Camera& camera = *view.camera;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, view.size.width, view.size.height);
  Clear(camera);
  SetFrameUniforms(view, sun);
  // Solid surfaces and the sky write alpha 1: blending them would give the same
  // pixels, and a software renderer pays for reading each one back.
  glDisable(GL_BLEND);

  blended.clear();
  for (const MeshItem& item : scene.meshes) {
    if (!view.Sees(item)) continue;
    const auto& subMeshes = item.renderer->mesh->subMeshes();
    bool bound = false;
    for (size_t i = 0; i < subMeshes.size(); ++i) {
      const Material* m = MaterialFor(*item.renderer, i);
      if (!m) continue;
      if (m->IsBlended()) {
        // A fully transparent surface is dropped here and costs neither sort nor draw.
        if (m->EffectiveAlpha() > 0)
          blended.push_back({(view.viewMatrix * Vec4(item.centre, 1)).z, &item, i, m});
        continue;
      }
      if (!bound) meshes.Bind(item.renderer->mesh);
      bound = true;
      DrawSurface(item, subMeshes[i], *m, 1, sun.shadowStrength);
      ++stats.opaqueDraws;
    }
  }
  DrawSky(camera);
  glEnable(GL_BLEND);
  DrawOutlines(view);

  // Far to near, without writing depth, so nearer glass shows what is behind it.
  std::stable_sort(blended.begin(), blended.end(),
                   [](const BlendedDraw& a, const BlendedDraw& b) { return a.depth > b.depth; });
  // The sky and the outlines may have left another program in use.
  lit->Use();
  glDepthMask(GL_FALSE);
  for (const BlendedDraw& d : blended) {
    meshes.Bind(d.item->renderer->mesh);
    DrawSurface(*d.item, d.item->renderer->mesh->subMeshes()[d.subMesh], *d.material,
                std::clamp(d.material->EffectiveAlpha(), 0.0f, 1.0f), sun.shadowStrength);
    ++stats.blendedDraws;
  }
  glDepthMask(GL_TRUE);

  particles.clear();
  for (const ParticleItem& p : scene.particles)
    if (Visible(p.layerBit, camera)) {
      particles.push_back(p.system);
      // Counts all particles of a system on a visible layer, on screen or not.
      stats.particles += static_cast<int>(p.system->particles().size());
    }
  const Transform& t = camera.transform();
  particlePass.Draw(particles, {t.right(), t.up(), sun.toSun()}, view.viewProjection, *particle);
}

// A camera into a texture draws only when its picture would change (a
// texture that several cameras draw into is drawn whole every frame).
void Renderer::State::DrawTextureCameras(const Sunlight& sun) {
  // Walks the cameras in the depth order Render sorted them into, so those sharing a target layer
  // correctly.
  for (const Camera* camera : scene.cameras) {
    if (!camera->targetTexture) continue;
    RenderTargetCache::Target& target = targets.Get(*camera->targetTexture, frame);
    const View view = MakeView(*camera, {target.width, target.height});
    const uint64_t picture = PictureOf(view, sun);
    // Another camera has already drawn into this target in this frame. Say A and B share one: A
    // stores its hash, B then finds drawnFrame equal to frame, draws and stores 0. Next frame A's
    // hash cannot match 0, so A draws again, and B after it.
    const bool shared = target.drawnFrame == frame;
    if (!shared && picture != 0 && picture == target.picture) continue;
    DrawCamera(view, sun, target.framebuffer);
    target.picture = shared ? 0 : picture;
    target.drawnFrame = frame;
  }
}

// Everything the camera's picture depends on, or 0 when that cannot be told
// cheaply: particles move every frame, and a shadow that falls on what it sees
// depends on casters it may not see.
uint64_t Renderer::State::PictureOf(const View& view, const Sunlight& sun) const {
  // Call it once sizes and `shadow` are settled for the frame. Whatever DrawSurface, DrawOutlines,
  // Clear or DrawSky reads must be hashed here or lead to 0, or the texture would keep an old
  // picture after that value changed.
  const Camera& camera = *view.camera;
  for (const ParticleItem& p : scene.particles)
    if (Visible(p.layerBit, camera)) return 0;
  PictureHash hash;
  hash.Add(view.size.width);
  hash.Add(view.size.height);
  hash.Add(view.viewProjection);
  // Added beside the matrix because the lit shader also takes the eye position, for highlights and
  // rim.
  hash.Add(camera.transform().position());
  hash.Add(camera.clear);
  AddColor(hash, camera.backgroundColor);
  AddColor(hash, camera.skyTop);
  AddColor(hash, camera.skyBottom);
  hash.Add(sun.rotation);
  hash.Add(sun.color);
  hash.Add(sun.ambientSky);
  hash.Add(sun.ambientGround);
  const Frustum shadowBox(shadow.matrix);
  for (const MeshItem& item : scene.meshes) {
    if (!view.Sees(item)) continue;
    // Only receivers that touch the shadow box matter; outside it the shader returns full light.
    if (shadow.on && item.renderer->receiveShadows &&
        shadowBox.Intersects(item.centre, item.radius))
      return 0;
    // Renderer and mesh enter by address, so putting another mesh on the renderer changes the
    // hash.
    hash.Add(item.renderer);
    hash.Add(item.renderer->mesh.get());
    hash.Add(item.model);
    for (const auto& material : item.renderer->materials()) {
      // Hashed before the null check, so removing a material also counts as a change.
      hash.Add(material.get());
      if (!material) continue;
      AddColor(hash, material->color);
      AddColor(hash, material->emission);
      hash.Add(material->seeThrough);
      hash.Add(material->unlit);
      hash.Add(material->GetFloat(Material::kOpacity, 1));
      hash.Add(material->GetFloat(Material::kRim, kDefaultRim));
    }
    hash.Add(item.outline);
    if (item.outline) {
      AddColor(hash, item.outline->color);
      hash.Add(item.outline->widthPixels);
    }
  }
  return hash.value();
}

// Picks each quad's texture: a render target id wins over an image. It has to follow
// DrawTextureCameras to show this frame's pictures. The flag tells the pass which kind it was
// given.
void Renderer::State::Draw2D(const std::vector<Quad2D>& quads, PixelSize size) {
  stats.quads2D += overlayPass.Draw(quads, size, *overlay, [&](const Quad2D& q) {
    if (q.renderTarget) return OverlayPass::Texture{targets.ColorOf(q.renderTarget), true};
    return OverlayPass::Texture{textures.Get(q.image, frame), false};
  });
}

void Renderer::State::Render(const DrawList2D* overlayList, PixelSize size) {
  GLint output = 0;
  // Remembered because the shadow and texture passes bind framebuffers of their own.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &output);
  ResetState();
  if (overlayList) FollowImageSizes(*overlayList);
  // Lower depth draws first and higher goes over it; equal depths keep the order they were
  // collected in.
  std::stable_sort(scene.cameras.begin(), scene.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // A camera that has no texture and is not main draws nothing.
  const auto onScreen = [](const Camera* c) { return !c->targetTexture && c->isMain; };
  // The on-screen camera with the lowest depth; the shadow map is fitted to its view.
  const auto lead = std::find_if(scene.cameras.begin(), scene.cameras.end(), onScreen);
  const Sunlight sun(scene.sun);
  // Without this a frame with no shadows would go on using the previous frame's.
  shadow = {};
  if (sun.shadows && lead != scene.cameras.end()) shadow = DrawShadows(MakeView(**lead, size), sun);
  DrawTextureCameras(sun);
  bool drewScreen = false;
  for (const Camera* camera : scene.cameras) {
    if (!onScreen(camera)) continue;
    DrawCamera(MakeView(*camera, size), sun, static_cast<unsigned>(output));
    drewScreen = true;
  }
  // Bound again in case no screen camera drew after the texture cameras; it also stays bound for a
  // ReadPixels that follows.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(output));
  glViewport(0, 0, size.width, size.height);
  if (!drewScreen) {
    glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // 2D quads are layered by their order alone and may be wound either way.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  lineQuads.Clear();
  for (const SwipeLine* line : scene.lines) line->AppendQuads(lineQuads);
  Draw2D(lineQuads.quads, size);
  if (overlayList) Draw2D(overlayList->quads, size);
  glBindVertexArray(0);

  // Sweeps come after the last draw, so nothing is freed that this frame still uses.
  meshes.Collect();
  if (frame % kCollectEveryFrames == 0) {
    textures.Collect(frame);
    targets.Collect(frame);
  }
}

std::unique_ptr<Renderer> Renderer::Create(std::string* error) {
  // Null means no context is current, which makes this the check for one.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) {
    *error = "no current OpenGL context";
    return nullptr;
  }
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  const bool es = kContextDialect == GlslDialect::Es300;
  // Major and minor as one number: 3.2 gives 32 and is refused on the desktop, 4.1 gives 41 and
  // passes, ES 3.0 gives 30.
  if (major * 10 + minor < (es ? 30 : 33)) {
    *error =
        std::string(es ? "OpenGL ES 3.0" : "OpenGL 3.3") + " needed, the context offers " + version;
    return nullptr;
  }
  // Only after the checks, because State's constructor already calls GL.
  auto state = std::make_unique<State>();
  if (!state->BuildShaders(error)) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(state)));
}

Renderer::Renderer(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here because unique_ptr needs the complete State to delete it.
Renderer::~Renderer() = default;

void Renderer::Render(World& world, const DrawList2D* overlay, PixelSize size) {
  // An empty size would divide by zero in the aspect. Nothing is touched, so stats() still tells
  // of the previous call.
  if (size.width <= 0 || size.height <= 0) return;
  // Comes before Collect, so the scene is gathered from a prepared world.
  world.PrepareRender();
  State& s = *state_;
  ++s.frame;
  s.stats = {};
  s.scene.Collect(world);
  s.Render(overlay, size);
}

Image Renderer::ReadPixels(PixelSize size) const {
  Image image;
  image.width = size.width;
  image.height = size.height;
  // The cast makes the whole product size_t, so a large picture does not overflow int.
  image.rgba.resize(static_cast<size_t>(size.width) * size.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  const size_t row = static_cast<size_t>(size.width) * 4;
  // GL gives the bottom row first, so row y trades places with row height - 1 - y. With 5 rows, 0
  // swaps with 4 and 1 with 3, and the middle one stays.
  for (int y = 0; y < size.height / 2; ++y)
    std::swap_ranges(image.rgba.begin() + y * row, image.rgba.begin() + (y + 1) * row,
                     image.rgba.end() - (y + 1) * row);
  return image;
}

const RenderStats& Renderer::stats() const {
  // A reference into the state: the next drawn frame overwrites it.
  return state_->stats;
}

}  // namespace rg
