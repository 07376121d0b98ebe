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

// Which of the two roots' subtree versions a change moves.
enum class Roots { kNeither, kParent, kOther, kBoth, kGone };

struct Change {
  const char* name;
  std::function<void(Tree&)> apply;
  Roots moved;
};

class HierarchyVersion : public ::testing::TestWithParam<Change> {};

// Caches of tree walks (canvases, cameras, layout links) trust the version: every change
// that a walk can see must move it, also outside a frame. A cache of one subtree's walk trusts
// that subtree's version, which only changes on the way up from where the change was.
TEST_P(HierarchyVersion, EveryChangeAWalkCanSeeMovesItOnTheWayUp) {
  Tree t;
  t.world.Step();
  const uint64_t before = t.world.hierarchyVersion();
  const uint64_t parentBefore = t.parent.subtreeVersion();
  const uint64_t otherBefore = t.other.subtreeVersion();
  const Roots moved = GetParam().moved;
  GetParam().apply(t);
  EXPECT_NE(t.world.hierarchyVersion(), before) << GetParam().name;
  if (moved == Roots::kGone) return;
  EXPECT_EQ(t.parent.subtreeVersion() != parentBefore,
            moved == Roots::kParent || moved == Roots::kBoth)
      << GetParam().name;
  EXPECT_EQ(t.other.subtreeVersion() != otherBefore,
            moved == Roots::kOther || moved == Roots::kBoth)
      << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HierarchyVersion,
    ::testing::Values(
        Change{"create", [](Tree& t) { t.world.CreateObject("New", &t.other); }, Roots::kOther},
        Change{"add component", [](Tree& t) { t.other.AddComponent<Plain>(); }, Roots::kOther},
        Change{"deactivate", [](Tree& t) { t.child.SetActive(false); }, Roots::kParent},
        Change{"deactivate parent", [](Tree& t) { t.parent.SetActive(false); }, Roots::kParent},
        Change{"disable component", [](Tree& t) { t.plain.SetEnabled(false); }, Roots::kParent},
        Change{"reparent", [](Tree& t) { t.child.SetParent(&t.other); }, Roots::kBoth},
        Change{"make root", [](Tree& t) { t.child.SetParent(nullptr); }, Roots::kParent},
        Change{"root under root", [](Tree& t) { t.other.SetParent(&t.child); }, Roots::kBoth},
        Change{"destroy", [](Tree& t) { t.child.Destroy(); }, Roots::kParent},
        Change{"copy", [](Tree& t) { t.world.Copy(t.parent); }, Roots::kNeither},
        Change{"clear", [](Tree& t) { t.world.Clear(); }, Roots::kGone}),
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
  const uint64_t parentBefore = t.parent.subtreeVersion();
  t.child.transform().SetPosition({1, 2, 3});
  t.child.SetActive(true);       // already active
  t.plain.SetEnabled(true);      // already enabled
  t.child.SetParent(&t.parent);  // already there
  t.world.StepFrames(3);
  EXPECT_EQ(t.world.hierarchyVersion(), before);
  EXPECT_EQ(t.parent.subtreeVersion(), parentBefore);
}

}  // namespace
}  // namespace rg
