#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace rg {
namespace {

class Plain : public Copyable<Plain> {
 public:
  std::string_view TypeName() const override { return "Plain"; }
};

// A world with a parent, a child with a component, and a second root.
struct Tree {
  World world;
  Object& parent = world.CreateObject("Parent");
  Object& child = world.CreateObject("Child", &parent);
  Object& other = world.CreateObject("Other");
  Plain& plain = child.AddComponent<Plain>();
};

struct Change {
  const char* name;
  std::function<void(Tree&)> apply;
};

class HierarchyVersion : public ::testing::TestWithParam<Change> {};

// Caches of tree walks (canvases, cameras, layout links) trust the version: every change
// that a walk can see must move it, also outside a frame.
TEST_P(HierarchyVersion, EveryChangeAWalkCanSeeMovesIt) {
  Tree t;
  t.world.Step();
  const uint64_t before = t.world.hierarchyVersion();
  GetParam().apply(t);
  EXPECT_NE(t.world.hierarchyVersion(), before) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HierarchyVersion,
    ::testing::Values(Change{"create", [](Tree& t) { t.world.CreateObject("New", &t.other); }},
                      Change{"add component", [](Tree& t) { t.other.AddComponent<Plain>(); }},
                      Change{"deactivate", [](Tree& t) { t.child.SetActive(false); }},
                      Change{"deactivate parent", [](Tree& t) { t.parent.SetActive(false); }},
                      Change{"disable component", [](Tree& t) { t.plain.SetEnabled(false); }},
                      Change{"reparent", [](Tree& t) { t.child.SetParent(&t.other); }},
                      Change{"make root", [](Tree& t) { t.child.SetParent(nullptr); }},
                      Change{"destroy", [](Tree& t) { t.child.Destroy(); }},
                      Change{"copy", [](Tree& t) { t.world.Copy(t.parent); }},
                      Change{"clear", [](Tree& t) { t.world.Clear(); }}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST(HierarchyVersionStill, FramesAndMovesThatChangeNoStructureKeepIt) {
  Tree t;
  t.world.Step();
  const uint64_t before = t.world.hierarchyVersion();
  t.child.transform().SetPosition({1, 2, 3});
  t.child.SetActive(true);       // already active
  t.plain.SetEnabled(true);      // already enabled
  t.child.SetParent(&t.parent);  // already there
  t.world.StepFrames(3);
  EXPECT_EQ(t.world.hierarchyVersion(), before);
}

}  // namespace
}  // namespace rg
