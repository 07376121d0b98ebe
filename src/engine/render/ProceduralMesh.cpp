/*
 * Builds the basic shapes as triangle meshes and hands out shared copies from two caches. Round
 * shapes start as profiles, polylines in the (radius, height) half plane, which Revolve sweeps
 * around the y axis; the box and the flat squares are put together from quads. Everything goes
 * through MeshBuilder, which settles the winding from the vertex normals, so those normals have to
 * point outwards. GetMesh and GetTorus build a shape on its first request and take the same lock.
 */
#include "engine/render/ProceduralMesh.h"

#include <cmath>
#include <map>
#include <mutex>

namespace rg {
namespace {

constexpr float kPi = 3.14159265358979f;
// Around the y axis: round enough, still low-poly; a multiple of 4 so the
// shapes reach their full width along x and z.
constexpr int kRoundSegments = 20;
constexpr int kArcSteps = 4;  // per quarter circle of a profile

// Collects vertices first, then triangles that refer to them by index. Build empties the builder,
// so it must be the last call.
class MeshBuilder {
 public:
  // Never merges equal positions, so faces that meet at an edge can keep their own normals.
  uint32_t Add(Vec3 position, Vec3 normal, Vec2 uv) {
    vertices_.push_back({position, normal, uv});
    return static_cast<uint32_t>(vertices_.size() - 1);
  }

  // Keeps the outward winding whatever order the caller gave; zero-area
  // triangles (at poles and cap centres) are dropped.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 pa = vertices_[a].position;
    const Vec3 face = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
    // The cross product is twice the area long, so this drops triangles smaller than about 5e-8.
    if (glm::dot(face, face) < 1e-14f) return;
    // The summed normals tell which side is outside; if the face points the other way, swapping
    // two corners turns it around.
    const Vec3 normal = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
    if (glm::dot(face, normal) < 0) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
  }

  // Corners go around the edge, in either direction. Where two of them coincide at a pole, one
  // triangle is dropped and the other remains.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  std::shared_ptr<const Mesh> Build() {
    return std::make_shared<const Mesh>(std::move(vertices_), std::move(indices_));
  }

 private:
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
};

// A point of a profile in the (radius, height) half plane with its normal there.
struct ProfilePoint {
  float radius;
  float height;
  Vec2 normal;  // (radial, vertical)
};

// Sweeps each polyline of the profile once around the y axis. Separate
// polylines get separate vertices, which keeps hard edges (cap rims) hard.
void Revolve(MeshBuilder& builder, const std::vector<std::vector<ProfilePoint>>& polylines) {
  for (const auto& line : polylines) {
    std::vector<uint32_t> previous;
    for (size_t p = 0; p < line.size(); ++p) {
      std::vector<uint32_t> ring;
      const ProfilePoint& pt = line[p];
      // One vertex more than there are segments: the first and last share a position but have u 0
      // and 1, so a texture doesn't run backwards across the seam.
      for (int s = 0; s <= kRoundSegments; ++s) {
        const float u = static_cast<float>(s) / kRoundSegments;
        const float angle = u * 2 * kPi;
        const Vec3 around{std::sin(angle), 0, std::cos(angle)};
        // A polyline needs at least two points, because v divides by its size minus one.
        ring.push_back(builder.Add(around * pt.radius + Vec3(0, pt.height, 0),
                                   glm::normalize(around * pt.normal.x + kUp * pt.normal.y),
                                   {u, static_cast<float>(p) / (line.size() - 1)}));
      }
      // The first ring has nothing to connect to; each later one is joined to the ring before it.
      if (!previous.empty())
        for (int s = 0; s < kRoundSegments; ++s)
          builder.Quad(previous[s], previous[s + 1], ring[s + 1], ring[s]);
      previous = std::move(ring);
    }
  }
}

// A circular arc of the profile around (centreRadius, centreHeight).
void AppendArc(std::vector<ProfilePoint>& line, float centreRadius, float centreHeight,
               float radius, float fromDegrees, float toDegrees, int steps) {
  // Both ends are included, giving steps + 1 points. Angle 0 points away from the axis, 90 up and
  // −90 down.
  for (int i = 0; i <= steps; ++i) {
    const float a = glm::radians(fromDegrees + (toDegrees - fromDegrees) * i / steps);
    // On a circle the direction from the centre is also the normal.
    const Vec2 n{std::cos(a), std::sin(a)};
    line.push_back({centreRadius + radius * n.x, centreHeight + radius * n.y, n});
  }
}

// A flat disc from the axis to the rim. normalY is 1 for a top and −1 for a bottom.
std::vector<ProfilePoint> Cap(float radius, float height, float normalY) {
  return {{0, height, {0, normalY}}, {radius, height, {0, normalY}}};
}

std::shared_ptr<const Mesh> BuildBox() {
  MeshBuilder b;
  const Vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // The first axis only has to be perpendicular to n: x for the top and bottom, y for the sides.
    const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    const Vec3 v = glm::cross(n, u);
    const Vec3 c = n * 0.5f;
    b.Quad(b.Add(c - u * 0.5f - v * 0.5f, n, {0, 1}), b.Add(c + u * 0.5f - v * 0.5f, n, {1, 1}),
           b.Add(c + u * 0.5f + v * 0.5f, n, {1, 0}), b.Add(c - u * 0.5f + v * 0.5f, n, {0, 0}));
  }
  return b.Build();
}

// The side that normal points to becomes the front; there are no triangles for the back.
std::shared_ptr<const Mesh> BuildFlatSquare(Vec3 normal, Vec3 u, Vec3 v) {
  MeshBuilder b;
  b.Quad(b.Add(-u * 0.5f - v * 0.5f, normal, {0, 1}), b.Add(u * 0.5f - v * 0.5f, normal, {1, 1}),
         b.Add(u * 0.5f + v * 0.5f, normal, {1, 0}), b.Add(-u * 0.5f + v * 0.5f, normal, {0, 0}));
  return b.Build();
}

std::shared_ptr<const Mesh> BuildRevolved(const std::vector<std::vector<ProfilePoint>>& profile) {
  MeshBuilder b;
  Revolve(b, profile);
  return b.Build();
}

// Runs from the bottom pole to the top one in 8 steps of 22.5 degrees.
std::shared_ptr<const Mesh> BuildSphere() {
  std::vector<ProfilePoint> arc;
  AppendArc(arc, 0, 0, 0.5f, -90, 90, kArcSteps * 2);
  return BuildRevolved({arc});
}

// The lower arc ends at height −0.5 and the upper one starts at +0.5, both at radius 0.5, so the
// band joining them forms the straight middle.
std::shared_ptr<const Mesh> BuildCapsule() {
  std::vector<ProfilePoint> line;
  AppendArc(line, 0, -0.5f, 0.5f, -90, 0, kArcSteps);
  AppendArc(line, 0, 0.5f, 0.5f, 0, 90, kArcSteps);
  return BuildRevolved({line});
}

// The side and the caps are separate polylines, so the rims stay sharp.
std::shared_ptr<const Mesh> BuildCylinder() {
  std::vector<ProfilePoint> side{{0.5f, -1, {1, 0}}, {0.5f, 1, {1, 0}}};
  return BuildRevolved({side, Cap(0.5f, 1, 1), Cap(0.5f, -1, -1)});
}

std::shared_ptr<const Mesh> BuildCone() {
  // The side normal leans up by the slope of a cone of base radius 0.5 and height 1.
  const Vec2 n = glm::normalize(Vec2(1, 0.5f));
  // The apex is a ring of radius 0 rather than one vertex, which lets each segment keep its own
  // side normal there.
  std::vector<ProfilePoint> side{{0.5f, -0.5f, n}, {0, 0.5f, n}};
  return BuildRevolved({side, Cap(0.5f, -0.5f, -1)});
}

// The tube closes on itself: its first and last rings coincide but carry v 0 and 1.
std::shared_ptr<const Mesh> BuildTorus(float tubeRadius) {
  std::vector<ProfilePoint> tube;
  AppendArc(tube, 0.5f, 0, tubeRadius, -180, 180, kArcSteps * 2);
  return BuildRevolved({tube});
}

std::shared_ptr<const Mesh> Build(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box:
      return BuildBox();
    case MeshKind::Sphere:
      return BuildSphere();
    case MeshKind::Capsule:
      return BuildCapsule();
    case MeshKind::Cylinder:
      return BuildCylinder();
    case MeshKind::Cone:
      return BuildCone();
    case MeshKind::Torus:
      return BuildTorus(0.1f);
    case MeshKind::Plane:
      return BuildFlatSquare(kUp, kRight, kForward);
    case MeshKind::Quad:
      return BuildFlatSquare(-kForward, kRight, kUp);
  }
  // Reached only by a value outside the enum.
  return BuildBox();
}

std::mutex cacheMutex;

}  // namespace

std::shared_ptr<const Mesh> GetMesh(MeshKind kind) {
  static std::map<MeshKind, std::shared_ptr<const Mesh>> cache;
  std::lock_guard lock(cacheMutex);
  auto& mesh = cache[kind];
  // Built while the lock is held, so two threads can't build the same kind twice.
  if (!mesh) mesh = Build(kind);
  return mesh;
}

std::shared_ptr<const Mesh> GetTorus(float tubeRadius) {
  static std::map<float, std::shared_ptr<const Mesh>> cache;
  std::lock_guard lock(cacheMutex);
  // The key is the exact float, so radii that differ in the last digit get separate meshes, and an
  // entry stays until the program ends.
  auto& mesh = cache[tubeRadius];
  if (!mesh) mesh = BuildTorus(tubeRadius);
  return mesh;
}

}  // namespace rg
