#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelHost.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "match/PlayerController.h"
#include "opponents/EnemiesController.h"
#include "opponents/ShooterController.h"

namespace rg {
namespace {

// A box on the screen, pixels.
struct ScreenBox {
  Vec2 min{1e9f};
  Vec2 max{-1e9f};
  void Add(Vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  float height() const { return max.y - min.y; }
};

void AddPoint(ScreenBox& box, const Camera& camera, Vec2 screen, Vec3 world) {
  box.Add(Vec2(camera.WorldToScreenPoint(world, screen)));
}

// Every corner of the drawn meshes of `object` and its children.
ScreenBox MeshBox(const Object& object, const Camera& camera, Vec2 screen) {
  ScreenBox box;
  std::vector<const Object*> open{&object};
  while (!open.empty()) {
    const Object* o = open.back();
    open.pop_back();
    for (int i = 0; i < o->childCount(); ++i) open.push_back(o->child(i));
    const auto* renderer = o->GetComponent<MeshRenderer>();
    if (!renderer || !renderer->mesh) continue;
    const Vec3 lo = renderer->mesh->boundsMin(), hi = renderer->mesh->boundsMax();
    const Mat4 toWorld = o->transform().localToWorld();
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                       corner & 4 ? hi.z : lo.z};
      AddPoint(box, camera, screen, Vec3(toWorld * Vec4(local, 1)));
    }
  }
  return box;
}

// A character by its bones: every active object of its hierarchy.
ScreenBox BoneBox(const Object& root, const Camera& camera, Vec2 screen) {
  ScreenBox box;
  std::vector<const Object*> open{&root};
  while (!open.empty()) {
    const Object* o = open.back();
    open.pop_back();
    if (!o->activeInHierarchy()) continue;
    for (int i = 0; i < o->childCount(); ++i) open.push_back(o->child(i));
    AddPoint(box, camera, screen, o->transform().position());
  }
  return box;
}

void ExpectInside(const ScreenBox& box, Vec2 screen, const std::string& what) {
  EXPECT_GE(box.min.x, 0) << what;
  EXPECT_GE(box.min.y, 0) << what;
  EXPECT_LE(box.max.x, screen.x) << what;
  EXPECT_LE(box.max.y, screen.y) << what;
}

// The basket, the defender and the front of the queue stay in the picture on every portrait
// screen from 9:16 to 9:21, at rest and while the camera follows the defender's launches.
TEST(Framing, TheBasketTheDefenderAndTheQueuesFrontStayInViewOnEveryPortraitScreen) {
  for (const Vec2 screen : {Vec2(540, 960), Vec2(540, 1170), Vec2(1080, 2400)}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    LevelHost level;
    level.world().input().SetScreenSize(screen);
    level.StartLevel();
    level.Seconds(0.5);
    const Camera& camera = *Camera::FindMain(level.world());
    const Object& defender = level.defender().object();
    const ScreenBox standing = BoneBox(defender, camera, screen);
    ExpectInside(BoneBox(*level.attackers().front(), camera, screen), screen, "queue front");
    // As large as the court's width allows: larger than the 64 px in 540 a character's bones
    // once spanned.
    EXPECT_GT(standing.height() / screen.x, 68.0f / 540) << standing.height();
    const char* basket[] = {"Rim", "Backboard", "Pole", "Net"};
    for (const Vec2 launch : {Vec2(0, 1), Vec2(-1, 0.4f), Vec2(0.25f, 1)}) {
      level.SwipeToward(launch);
      for (int frame = 0; frame < 90; ++frame) {
        level.Frame();
        ExpectInside(BoneBox(defender, camera, screen), screen, "defender");
        for (const char* part : basket)
          ExpectInside(MeshBox(*level.world().FindByName(part), camera, screen), screen, part);
        if (HasFailure()) return;
      }
      level.Seconds(1.5);
    }
  }
}

// What each level kind adds to the court is in the picture too, on the shortest and the tallest
// portrait screen: the first places of the line of finished shooters (a standing shooter's
// chest and head), the trampoline with the springboard, the boss's ball stand beside him.
struct KindFraming {
  const char* kind;
  int level;                         // of that kind in the default level order
  std::vector<const char*> objects;  // by name, their meshes whole
  std::vector<Vec3> points;
};

TEST(Framing, EachLevelKindShowsWhatItAddsToTheCourt) {
  const float firstPlace = EnemiesController::kQueueFrontX;
  const float line = ShooterController::kFinishedLineZ;
  const KindFraming kinds[] = {
      {"Normal", 1, {}, {{firstPlace, 1.1f, line}, {firstPlace, 1.9f, line}}},
      {"Tramboline", 3, {"Trampoline", "Jumper", "Rim", "Backboard", "Pole"}, {}},
      {"Boss", 5, {"Ball Stand", "Rim", "Backboard", "Pole"}, {}},
  };
  for (const KindFraming& kind : kinds) {
    for (const Vec2 screen : {Vec2(540, 960), Vec2(540, 1170)}) {
      SCOPED_TRACE(std::string(kind.kind) + " " + std::to_string(int(screen.y)));
      LevelHost level({.level = kind.level});
      level.world().input().SetScreenSize(screen);
      level.StartLevel();
      level.Seconds(0.5);
      const Camera& camera = *Camera::FindMain(level.world());
      for (const char* name : kind.objects) {
        const Object* object = level.world().FindByName(name);
        ASSERT_NE(object, nullptr) << name;
        ExpectInside(MeshBox(*object, camera, screen), screen, name);
      }
      for (const Vec3 point : kind.points) {
        ScreenBox box;
        AddPoint(box, camera, screen, point);
        ExpectInside(box, screen, "finished shooter");
      }
      ExpectInside(BoneBox(level.defender().object(), camera, screen), screen, "defender");
    }
  }
}

}  // namespace
}  // namespace rg
