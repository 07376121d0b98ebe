// Rendering figures: the CPU time of every thread of the process per frame
// for a court with ten characters and a HUD-sized overlay at two portrait
// resolutions, beside an empty frame (clear only), the shop with its turning
// preview beside that court frame, and the time from process
// start to the first finished frame. Offscreen (surfaceless EGL), so the GPU is
// whatever Mesa offers here (llvmpipe on a machine without one).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/SwipeLine.h"
#include "engine/ui/UiSystem.h"
#include "flow/ButtonHandler.h"
#include "scenes/GameCanvas.h"

// POSIX leaves this declaration to the program. It stays outside the namespace because it names
// the C library's own variable, which hands the child this process's environment.
extern char** environ;

namespace rg {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The position and scale are local to the parent; a null parent is used for scenery that stands on
// its own. The material is shared by every part given the same pointer.
Object& Part(World& world, Object* parent, MeshKind kind, Vec3 position, Vec3 scale,
             const std::shared_ptr<Material>& material) {
  Object& o = world.CreateObject("Part", parent);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalScale(scale);
  o.AddComponent<MeshRenderer>(GetMesh(kind), material);
  return o;
}

// A stand-in player: body, head, arms, legs, sneakers — a dozen parts like the real ones.
void AddCharacter(World& world, Vec3 at, Color shirt) {
  // The root has no mesh and only places the parts, whose offsets are relative to it. Two parts,
  // five for each side and the hips make 13 renderers, so ten characters add 130 to the scene.
  Object& root = world.CreateObject("Character");
  root.transform().SetPosition(at);
  const auto skin = Material::Create({0.85f, 0.62f, 0.45f, 1});
  const auto cloth = Material::Create(shirt);
  const auto shoe = Material::Create({0.95f, 0.95f, 0.95f, 1});
  Part(world, &root, MeshKind::Capsule, {0, 1.25f, 0}, {0.55f, 0.35f, 0.35f}, cloth);
  Part(world, &root, MeshKind::Sphere, {0, 1.85f, 0}, Vec3(0.32f), skin);
  for (float side : {-1.0f, 1.0f}) {
    Part(world, &root, MeshKind::Capsule, {side * 0.38f, 1.3f, 0}, {0.13f, 0.28f, 0.13f}, skin);
    Part(world, &root, MeshKind::Sphere, {side * 0.4f, 0.98f, 0}, Vec3(0.12f), skin);
    Part(world, &root, MeshKind::Capsule, {side * 0.14f, 0.65f, 0}, {0.17f, 0.3f, 0.17f}, cloth);
    Part(world, &root, MeshKind::Cylinder, {side * 0.14f, 0.3f, 0}, {0.13f, 0.12f, 0.13f}, skin);
    Part(world, &root, MeshKind::Box, {side * 0.14f, 0.06f, 0.05f}, {0.16f, 0.1f, 0.3f}, shoe);
  }
  Part(world, &root, MeshKind::Box, {0, 0.95f, 0}, {0.5f, 0.25f, 0.32f}, cloth);
}

void BuildCourt(World& world) {
  Object& cameraObject = world.CreateObject("Main Camera");
  cameraObject.transform().SetPosition({6, 7, -12});
  cameraObject.transform().SetEulerAngles({22, 20, 0});
  cameraObject.AddComponent<Camera>().isMain = true;
  Object& sun = world.CreateObject("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<Light>();
  const auto floor = Material::Create({0.93f, 0.62f, 0.35f, 1});
  const auto line = Material::Create({1, 1, 1, 1});
  const auto wall = Material::Create({0.3f, 0.55f, 0.95f, 1});
  // As the game's court slab: the floor takes shadows and throws none.
  Part(world, nullptr, MeshKind::Plane, {6, 0, 0}, {40, 1, 30}, floor)
      .GetComponent<MeshRenderer>()
      ->castShadows = false;
  for (int i = 0; i < 6; ++i)
    Part(world, nullptr, MeshKind::Box, {i * 4.0f - 4, 0.01f, 0}, {0.1f, 0.02f, 20}, line);
  Part(world, nullptr, MeshKind::Box, {6, 2, 12}, {40, 4, 0.4f}, wall);
  Part(world, nullptr, MeshKind::Cylinder, {15, 2.5f, -0.22f}, {0.2f, 2.5f, 0.2f}, line);
  Part(world, nullptr, MeshKind::Box, {14.2f, 6, -0.22f}, {0.1f, 1.1f, 1.8f}, line);
  Object& rim = world.CreateObject("Rim");
  rim.transform().SetPosition({13.5f, 5.45f, -0.22f});
  rim.transform().SetLocalScale(Vec3(0.5f));
  rim.AddComponent<MeshRenderer>(GetTorus(0.04f), Material::Create({1, 0.4f, 0.1f, 1}));
  for (int wallIndex = 0; wallIndex < 2; ++wallIndex) {
    Object& glass = Part(world, nullptr, MeshKind::Box, {2.0f + wallIndex * 6, 1, -4}, {4, 2, 0.1f},
                         Material::Create({0.6f, 0.9f, 1, 1}));
    glass.GetComponent<MeshRenderer>()->OwnMaterial().SetFloat(Material::kOpacity, 0.5f);
  }
  const Color shirts[] = {{0.9f, 0.2f, 0.25f, 1}, {0.2f, 0.45f, 0.95f, 1}};
  for (int i = 0; i < 10; ++i) AddCharacter(world, {i * 1.3f, 0, (i % 3) * 0.8f}, shirts[i % 2]);
  Part(world, nullptr, MeshKind::Sphere, {8, 3, 0}, Vec3(0.24f),
       Material::Create({1, 0.5f, 0.1f, 1}));
  Object& confetti = world.CreateObject("Confetti");
  confetti.transform().SetPosition({6, 1, 2});
  confetti.AddComponent<ParticleSystem>(ParticleSettings::Confetti()).Play();
  SwipeLine& swipe = world.CreateObject("Line").AddComponent<SwipeLine>();
  swipe.color = {1, 0, 0, 1};
  swipe.points = {{200, 300}, {350, 600}};
}

// Roughly what the gameplay HUD hands over: panels, icons and two lines of text.
DrawList2D MakeHud(PixelSize size, const Image& atlas) {
  DrawList2D hud;
  // The layout is written for a target 540 wide. At 1080 the factor is 2, so a 48-unit icon covers
  // 96 pixels and both resolutions draw the same number of quads.
  const float s = size.width / 540.0f;
  auto add = [&](float x, float y, float w, float h, const Image* image, Color color) {
    Quad2D q;
    q.corners[0] = {x * s, y * s};
    q.corners[1] = {(x + w) * s, y * s};
    q.corners[2] = {(x + w) * s, (y + h) * s};
    q.corners[3] = {x * s, (y + h) * s};
    // Keeps only a pointer to the image, so the atlas has to outlive the returned list.
    q.image = image;
    q.color = color;
    hud.quads.push_back(q);
  };
  // Height in layout units: 1920 / 2 = 960, the same as for 540x960. Items placed from it keep
  // their distance to that edge at either size.
  const float top = size.height / s;
  add(0, top - 120, 540, 120, nullptr, {0, 0, 0, 0.25f});
  add(20, top - 90, 300, 24, nullptr, {1, 1, 1, 0.6f});
  add(20, top - 90, 180, 24, nullptr, {0.3f, 0.9f, 0.4f, 1});
  for (int i = 0; i < 3; ++i) add(360 + i * 55, top - 100, 48, 48, &atlas, {1, 0.2f, 0.3f, 1});
  // Two rows of 30 glyph-sized quads: i = 31 is column 1 of row 1, at x = 46, y = top - 62.
  for (int i = 0; i < 60; ++i)
    add(30 + (i % 30) * 16, top - 40 - (i / 30) * 22, 14, 20, &atlas, {1, 1, 1, 1});
  add(440, 30, 80, 80, &atlas, {1, 1, 1, 1});
  return hud;
}

// Rounds to the nearest rank, on a copy so that the caller's order survives. For 300 samples p =
// 0.99 gives 296.51, index 296; for the five start-up runs p = 0.5 gives index 2, the middle one.
// It needs at least one value, because size() - 1 wraps around on an empty vector.
double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

struct Spread {
  double p50 = 0, p99 = 0;
  explicit Spread(const std::vector<double>& v)
      : p50(Percentile(v, 0.5)), p99(Percentile(v, 0.99)) {}
  Spread() = default;
};

// One frame's cost three ways: CPU of the thread that submits it, CPU of every
// thread of the process (llvmpipe rasterises on worker threads) and the wall
// time until the picture is finished.
struct FrameTimes {
  Spread submitting, allThreads, finished;
};

double CpuMilliseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Nothing to draw but the clear (the court camera's sky): what every frame
// costs at the least.
void BuildEmpty(World& world) {
  world.CreateObject("Main Camera").AddComponent<Camera>().isMain = true;
}

// Steps the world and times drawing it with the overlay `overlay` hands over, frame by frame.
template <class Overlay>
void TimeFrames(World& world, OffscreenRenderer& renderer, int frames, Overlay overlay,
                FrameTimes* out) {
  std::vector<double> submitting, allThreads, finished;
  for (int i = 0; i < frames + 10; ++i) {
    world.Step();
    const auto start = Clock::now();
    const double threadStart = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    renderer.Render(world, overlay());
    const double threadEnd = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    renderer.Finish();
    const double processEnd = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    const auto done = Clock::now();
    if (i < 10) continue;  // first frames upload meshes and compile pipelines
    submitting.push_back(threadEnd - threadStart);
    allThreads.push_back(processEnd - processStart);
    finished.push_back(Milliseconds(done - start));
  }
  *out = {Spread(submitting), Spread(allThreads), Spread(finished)};
}

bool MeasureFrames(PixelSize size, int frames, void (*build)(World&), bool withHud,
                   FrameTimes* out) {
  std::string error;
  auto renderer = OffscreenRenderer::Create(size, &error);
  if (!renderer) {
    std::printf("render: no OpenGL (%s)\n", error.c_str());
    return false;
  }
  World world;
  build(world);
  Image atlas;
  atlas.width = atlas.height = 256;
  atlas.rgba.assign(256 * 256 * 4, 255);
  const DrawList2D hud = MakeHud(size, atlas);
  TimeFrames(
      world, *renderer, frames, [&] { return withHud ? &hud : nullptr; }, out);
  return true;
}

// The shop open on the players page with the preview turning: the game canvas with its shop
// panel, the stage's camera drawing the preview into its texture, the whole UI laid out and
// drawn over it every frame.
bool MeasureShopFrames(PixelSize size, int frames, FrameTimes* out) {
  std::string error;
  auto renderer = OffscreenRenderer::Create(size, &error);
  if (!renderer) {
    std::printf("render: no OpenGL (%s)\n", error.c_str());
    return false;
  }
  World world;
  world.input().SetScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
  auto ui = ui::UiSystem::Install(world);
  world.RegisterScene({1, "Shop", [](World& w) {
                         BuildGameCanvas(w, {.passLevel = false});
                         Object& sun = w.CreateObject("Sun");
                         sun.transform().SetEulerAngles({50, -30, 0});
                         sun.AddComponent<Light>();
                       }});
  world.LoadScene(1);
  world.Step();
  ButtonHandler::instance->OpenMarket();
  TimeFrames(
      world, *renderer, frames,
      [&] {
        ui->BuildDrawList();
        return &ui->drawList();
      },
      out);
  return true;
}

// The child side of the start-up measurement: everything from a cold process to a finished picture.
int FirstFrame() {
  std::string error;
  auto renderer = OffscreenRenderer::Create({540, 960}, &error);
  if (!renderer) return 1;
  World world;
  BuildCourt(world);
  world.Step();
  renderer->Render(world);
  renderer->Capture();
  std::printf("frame\n");
  // Stdout is a pipe here and therefore fully buffered. Without the flush the line would leave
  // only at exit, and the parent would also time the teardown of the world and renderer.
  std::fflush(stdout);
  return 0;
}

// Spawns this program five times with the first-frame flag and times each run from just before the
// spawn until the child's line arrives. One failed run fails the whole measurement, and *medianMs
// is then not written.
bool MeasureStartup(const char* self, double* medianMs) {
  std::vector<double> times;
  for (int run = 0; run < 5; ++run) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char firstFrameFlag[] = "--first-frame";
    char* argv[] = {const_cast<char*>(self), firstFrameFlag, nullptr};
    pid_t child = 0;
    const auto start = Clock::now();
    // Starts the running executable itself; self only fills argv[0], so it need not be a path that
    // can be resolved.
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its write end before reading. Otherwise a child that died without
    // printing would never cause an end of file, and the read would block forever.
    close(pipeEnds[1]);
    char buffer[16] = {};
    const ssize_t got = spawned == 0 ? read(pipeEnds[0], buffer, sizeof buffer - 1) : -1;
    // Taken before waitpid, so the child's shutdown is not counted.
    const auto end = Clock::now();
    close(pipeEnds[0]);
    // Reaps the child before the result is checked, so a failed run leaves no zombie either.
    if (spawned == 0) waitpid(child, nullptr, 0);
    // A read of 0 means the child exited without printing, as FirstFrame does when it gets no
    // renderer.
    if (got <= 0 || std::strncmp(buffer, "frame", 5) != 0) return false;
    times.push_back(Milliseconds(end - start));
  }
  *medianMs = Percentile(times, 0.5);
  return true;
}

}  // namespace
}  // namespace rg

int main(int argc, char** argv) {
  rg::RegisterGameContent();
  if (argc > 1 && std::strcmp(argv[1], "--first-frame") == 0) return rg::FirstFrame();
  rg::FrameTimes court540;
  for (rg::PixelSize size : {rg::PixelSize{540, 960}, rg::PixelSize{1080, 1920}}) {
    rg::FrameTimes court, empty;
    if (!rg::MeasureFrames(size, 300, rg::BuildCourt, true, &court) ||
        !rg::MeasureFrames(size, 300, rg::BuildEmpty, false, &empty))
      return 1;
    if (size.width == 540) court540 = court;
    std::printf(
        "render %dx%d court+10 characters+HUD, CPU of all threads per frame: "
        "p50 %.2f ms, p99 %.2f ms (goal p99 <= 16.7 at 540x960)\n",
        size.width, size.height, court.allThreads.p50, court.allThreads.p99);
    std::printf(
        "  empty frame (clear, finish): p50 %.2f ms, p99 %.2f ms; "
        "court / empty: p50 %.1f, p99 %.1f (goal <= 4)\n",
        empty.allThreads.p50, empty.allThreads.p99, court.allThreads.p50 / empty.allThreads.p50,
        court.allThreads.p99 / empty.allThreads.p99);
    std::printf(
        "  submitting thread p50 %.2f ms, p99 %.2f ms; finished frame (wall) "
        "p50 %.2f ms, p99 %.2f ms\n",
        court.submitting.p50, court.submitting.p99, court.finished.p50, court.finished.p99);
  }
  rg::FrameTimes shop;
  if (!rg::MeasureShopFrames({540, 960}, 300, &shop)) return 1;
  std::printf(
      "render 540x960 shop with the preview turning, CPU of all threads per frame: p50 %.2f ms, "
      "p99 %.2f ms; shop / court p99 %.2f (goal <= 1)\n",
      shop.allThreads.p50, shop.allThreads.p99, shop.allThreads.p99 / court540.allThreads.p99);
  double startupMs = 0;
  if (!rg::MeasureStartup(argv[0], &startupMs)) {
    std::printf("render start-up: the child run failed\n");
    return 1;
  }
  std::printf("render process start to first finished frame (540x960 offscreen): median %.1f ms\n",
              startupMs);
  return 0;
}
