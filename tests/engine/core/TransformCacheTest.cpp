/*
 * Compares the world poses that transforms keep cached with poses recomputed from the root, after
 * many kinds of change to a small tree. The Uncached functions use only local values and parent
 * links, so a stale cache cannot leak into the expected result. The parameterised test first reads
 * every pose to fill the caches, applies one change, then checks all poses and the world versions
 * of the objects listed as moved. The stamp test mixes random writes, reads and re-parenting to
 * check that a repeated version stands for the same pose.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace rg {
namespace {

// The world pose composed from the root on every call, as the transforms did
// before they kept it: the cached values must match it after any change.
Mat4 UncachedMatrix(const Object& o) {
  const Transform& t = o.transform();
  // Composed as translation times rotation times scale, so a point is scaled first, then turned,
  // then moved.
  Mat4 local = glm::translate(Mat4(1), t.localPosition());
  local *= glm::mat4_cast(t.localRotation());
  local = glm::scale(local, t.localScale());
  return o.parent() ? UncachedMatrix(*o.parent()) * local : local;
}

Vec3 UncachedPosition(const Object& o) {
  const Vec3 local = o.transform().localPosition();
  // An object's own rotation and scale do not move its origin, so only the parent's matrix is
  // applied.
  return o.parent() ? Vec3(UncachedMatrix(*o.parent()) * Vec4(local, 1)) : local;
}

Quat UncachedRotation(const Object& o) {
  const Quat local = o.transform().localRotation();
  return o.parent() ? UncachedRotation(*o.parent()) * local : local;
}

// Multiplies the scales component by component and ignores rotation. Parent under grandparent
// gives {2, 1, 0.5} times {1, 3, 1}, which is {2, 3, 0.5}. With turned, unevenly scaled parents
// this is not the full matrix, which is why points are checked separately.
Vec3 UncachedScale(const Object& o) {
  const Vec3 local = o.transform().localScale();
  return o.parent() ? UncachedScale(*o.parent()) * local : local;
}

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  // The tolerance grows with the expected length: 1e-4 near the origin, 1e-3 at length 9.
  EXPECT_LT(glm::length(actual - expected), 1e-4f * (1 + glm::length(expected)))
      << what << ": " << actual.x << "," << actual.y << "," << actual.z << " instead of "
      << expected.x << "," << expected.y << "," << expected.z;
}

void ExpectMatchesUncached(const Object& o, const std::string& context) {
  const Transform& t = o.transform();
  const std::string what = context + ", " + o.name();
  ExpectNear(t.position(), UncachedPosition(o), what + " position");
  // A quaternion and its negative are the same rotation, so the dot product may be near 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(t.rotation(), UncachedRotation(o))), 1.0f, 1e-5f)
      << what << " rotation";
  ExpectNear(t.lossyScale(), UncachedScale(o), what + " scale");
  // No component is zero, so an error along any one axis of the matrix shows in the result.
  const Vec3 probe(0.3f, -1.2f, 2.5f);
  ExpectNear(t.TransformPoint(probe), Vec3(UncachedMatrix(o) * Vec4(probe, 1)),
             what + " TransformPoint");
  ExpectNear(t.InverseTransformPoint(probe), Vec3(glm::inverse(UncachedMatrix(o)) * Vec4(probe, 1)),
             what + " InverseTransformPoint");
}

void ForEachObject(const World& world, const std::function<void(const Object&)>& visit) {
  // A std::function rather than auto, because the lambda has to call itself by name.
  std::function<void(const Object&)> walk = [&](const Object& o) {
    visit(o);
    for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i));
  };
  for (const auto& root : world.roots()) walk(*root);
}

// grandparent > parent > child > leaf, and a second root "other" > "sibling",
// every one turned, moved and scaled unevenly so that skew shows as well.
struct Rig {
  // Must stay the first member: members are initialised in declaration order, and each Make call
  // below creates its object in this world. Parents come before their children for the same
  // reason.
  World world;
  Object& grandparent = Make("grandparent", nullptr, {1, 2, 3}, {0, 30, 10}, {2, 1, 0.5f});
  Object& parent = Make("parent", &grandparent, {0, 1, -2}, {20, 0, 45}, {1, 3, 1});
  Object& child = Make("child", &parent, {0.5f, 0, 1}, {-40, 90, 0}, {0.5f, 0.5f, 2});
  Object& leaf = Make("leaf", &child, {0, 0, 1}, {0, 0, 15}, {1, 1, 1});
  Object& other = Make("other", nullptr, {-3, 0, 4}, {0, -60, 0}, {1.5f, 1.5f, 1.5f});
  Object& sibling = Make("sibling", &other, {1, 1, 1}, {10, 20, 30}, {1, 2, 1});

  Object& Make(std::string name, Object* under, Vec3 position, Vec3 euler, Vec3 scale) {
    Object& o = world.CreateObject(std::move(name), under);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalEulerAngles(euler);
    o.transform().SetLocalScale(scale);
    return o;
  }

  // Reading every pose fills every cache, so that a change has fresh ones to invalidate.
  std::map<const Object*, std::uint64_t> ReadAll() {
    std::map<const Object*, std::uint64_t> versions;
    ForEachObject(world, [&](const Object& o) {
      ExpectMatchesUncached(o, "before");
      versions[&o] = o.transform().worldVersion();
    });
    return versions;
  }
};

struct Change {
  const char* name;
  std::function<void(Rig&)> apply;
  // Objects left out are not checked for an unchanged version. An empty list means that only the
  // poses are compared.
  std::vector<const char*> moved;  // whose world version must change
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const Change& change, std::ostream* out) {
  *out << change.name;
}

class TransformCache : public ::testing::TestWithParam<Change> {};

TEST_P(TransformCache, AfterAChangeEveryPoseIsTheUncachedOne) {
  Rig rig;
  const auto before = rig.ReadAll();
  GetParam().apply(rig);
  // Walks the tree as it is after the change, so objects the change created are compared too.
  ForEachObject(rig.world, [&](const Object& o) { ExpectMatchesUncached(o, GetParam().name); });
  for (const char* name : GetParam().moved) {
    const Object* o = nullptr;
    ForEachObject(rig.world, [&](const Object& each) {
      if (each.name() == name) o = &each;
    });
    // Stops on a misspelt name or an object no longer in the tree, before the pointer is
    // dereferenced.
    ASSERT_TRUE(o) << name;
    EXPECT_NE(o->transform().worldVersion(), before.at(o)) << GetParam().name << ", " << name;
  }
}

const Change kChanges[] = {
    {"move grandparent",
     [](Rig& r) {
       r.grandparent.transform().SetLocalPosition({4, 0, 0});
     },
     {"grandparent", "parent", "child", "leaf"}},
    {"turn grandparent",
     [](Rig& r) {
       r.grandparent.transform().SetLocalEulerAngles({5, 6, 7});
     },
     {"grandparent", "parent", "child", "leaf"}},
    {"scale grandparent",
     [](Rig& r) {
       r.grandparent.transform().SetLocalScale({1, 4, 2});
     },
     {"grandparent", "parent", "child", "leaf"}},
    {"scale parent negatively",
     [](Rig& r) {
       r.parent.transform().SetLocalScale({-1, 2, 1});
     },
     {"parent", "child", "leaf"}},
    {"set the child's local pose",
     [](Rig& r) {
       r.child.transform().SetLocalPose({1, 1, 1}, EulerToQuat({0, 45, 0}));
     },
     {"child", "leaf"}},
    {"set the child's world pose",
     [](Rig& r) {
       // The parent chain is turned and unevenly scaled, so the local pose has to be derived from
       // a world pose through it.
       r.child.transform().SetPositionAndRotation({1, 1, 1}, EulerToQuat({0, 45, 0}));
     },
     {"child", "leaf"}},
    // The parent goes stale first, the grandparent's mark then stops at it.
    {"write parent then grandparent",
     [](Rig& r) {
       r.parent.transform().SetLocalPosition({0, 0, 0});
       r.grandparent.transform().SetLocalPosition({0, 5, 0});
     },
     {"grandparent", "parent", "child", "leaf"}},
    // A read in between cleans only the chain up to it, not its subtree.
    {"write grandparent, read parent, write parent",
     [](Rig& r) {
       r.grandparent.transform().SetLocalPosition({0, 5, 0});
       (void)r.parent.transform().position();
       r.parent.transform().SetLocalEulerAngles({0, 0, 90});
     },
     {"parent", "child", "leaf"}},
    {"reparent keeping the world pose",
     [](Rig& r) { r.child.SetParent(&r.other, true); },
     {"child", "leaf"}},
    {"reparent keeping the local pose",
     [](Rig& r) { r.child.SetParent(&r.other, false); },
     {"child", "leaf"}},
    {"make a root", [](Rig& r) { r.child.SetParent(nullptr, false); }, {"child", "leaf"}},
    {"move the new parent after a reparent",
     [](Rig& r) {
       // The read of leaf makes the chain above it fresh again under its new parent. The write to
       // other then has to reach child and leaf through the new link, not the old one.
       r.child.SetParent(&r.other, false);
       (void)r.leaf.transform().position();
       r.other.transform().SetLocalPosition({9, 9, 9});
     },
     {"child", "leaf", "sibling"}},
    {"destroy the old parent after a reparent",
     [](Rig& r) {
       r.child.SetParent(&r.sibling, false);
       // The child has already left this parent, so the destruction must not touch it or leaf. The
       // later write to other must still reach both through sibling.
       r.parent.Destroy();
       (void)r.leaf.transform().position();
       r.other.transform().SetLocalScale({1, 1, 3});
     },
     {"child", "leaf", "sibling"}},
    {"copy under another", [](Rig& r) { r.world.Copy(r.child, &r.sibling); }, {}},
};

INSTANTIATE_TEST_SUITE_P(Changes, TransformCache, ::testing::ValuesIn(kChanges),
                         [](const auto& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so "set the child's local pose" becomes "set_the_child_s_local_pose".
                           // Two changes must not end up with the same name.
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ' || c == ',' || c == '\'') c = '_';
                           return name;
                         });

// Physics skips a body whose stamp did not change: an equal world version must
// always mean an equal world pose, whatever order writes, reads and re-parents
// come in (a version read while stale included).
TEST(TransformCacheStamp, AnEqualWorldVersionMeansAnEqualPose) {
  Rig rig;
  std::vector<Object*> all{&rig.grandparent, &rig.parent, &rig.child,
                           &rig.leaf,        &rig.other,  &rig.sibling};
  struct Seen {
    std::uint64_t version;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  std::map<const Object*, Seen> seen;
  // The fixed seed makes the generator yield the same numbers on each run, so a failure can be
  // found again by the step in its context.
  std::mt19937 random(7);
  const auto pick = [&]() -> Object& { return *all[random() % all.size()]; };
  // Yields -2 to 1.98 in steps of 0.02.
  const auto value = [&] { return static_cast<float>(random() % 200) / 50 - 2; };
  for (int step = 0; step < 400; ++step) {
    Object& o = pick();
    Transform& t = o.transform();
    const std::string context = "step " + std::to_string(step) + ", " + o.name();
    switch (random() % 7) {
      case 0:
        t.SetLocalPosition({value(), value(), value()});
        break;
      case 1:
        // The factor spreads the angles over -80 to 79.2 degrees.
        t.SetLocalEulerAngles(Vec3(value(), value(), value()) * 40.0f);
        break;
      case 2:
        // The offset keeps x and z between 0.5 and 4.48. A zero scale would leave a matrix without
        // an inverse, which the InverseTransformPoint check needs.
        t.SetLocalScale({value() + 2.5f, 1, value() + 2.5f});
        break;
      case 3:
        t.SetPosition({value(), value(), value()});
        break;
      case 4: {
        Object& under = pick();
        // Skips a new parent that lies below o, which would close a loop in the tree. One draw in
        // three makes o a root instead.
        if (!under.IsChildOf(o)) o.SetParent(random() % 3 ? &under : nullptr, random() % 2);
        break;
      }
      case 5:
        ExpectMatchesUncached(o, context);
        break;
      default: {
        // Only the version is read (perhaps while stale); the pose it stands
        // for is the uncached one.
        const Seen now{t.worldVersion(), UncachedPosition(o), UncachedRotation(o),
                       UncachedScale(o)};
        const auto last = seen.find(&o);
        if (last != seen.end() && last->second.version == now.version) {
          // Compared exactly, without a tolerance: with no change in between, the same inputs go
          // through the same arithmetic and give the same bits.
          EXPECT_EQ(last->second.position, now.position) << context;
          EXPECT_EQ(last->second.rotation, now.rotation) << context;
          EXPECT_EQ(last->second.scale, now.scale) << context;
        }
        // Replaces the earlier sample, so each comparison is with the latest one for this object.
        seen[&o] = now;
      }
    }
  }
  ForEachObject(rig.world, [&](const Object& o) { ExpectMatchesUncached(o, "at the end"); });
}

}  // namespace
}  // namespace rg
