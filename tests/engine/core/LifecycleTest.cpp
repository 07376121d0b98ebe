/*
 * Drives a World through frames, fixed steps and scene loads, and checks which component callbacks
 * arrive, in what order, and when objects stop being found. Recorder is the main probe: it writes
 * labelled entries into a vector owned by the test, so callbacks of several objects can be
 * compared as one sequence. Destruction is requested first and takes effect at the end of the
 * frame, so tests that destroy something run a Step before they look for the result. The last test
 * covers the text paths that name an object by its place in the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace rg {
namespace {

// Records every callback it receives into a shared journal.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}
  std::string_view TypeName() const override { return "Recorder"; }
  void OnCreate() override { journal_.push_back(label_ + ".create"); }
  void OnEnable() override { journal_.push_back(label_ + ".enable"); }
  void OnDisable() override { journal_.push_back(label_ + ".disable"); }
  void OnStart() override { journal_.push_back(label_ + ".start"); }
  // Frames and steps are counted, not journaled, so that exact journal comparisons hold however
  // many of them a Step runs.
  void OnFrame() override { ++frames; }
  void OnPhysicsStep() override { ++steps; }
  void OnDestroy() override { journal_.push_back(label_ + ".destroy"); }
  int frames = 0;
  int steps = 0;

 private:
  std::vector<std::string>& journal_;
  std::string label_;
};

TEST(Lifecycle, SceneCreatesEverythingBeforeEnablingAndStarting) {
  std::vector<std::string> journal;  // outlives the world, which reports destruction into it
  World world;
  world.RegisterScene({1, "Normal", [&](World& w) {
                         w.CreateObject("a").AddComponent<Recorder>(journal, "a");
                         w.CreateObject("b").AddComponent<Recorder>(journal, "b");
                       }});
  world.LoadScene(1);
  world.Step();
  // The order goes by phase, not by object. Finishing "a" completely before touching "b" would put
  // a.enable ahead of b.create and fail here.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "b.create", "a.enable", "b.enable",
                                               "a.start", "b.start"}));
  EXPECT_EQ(world.activeSceneName(), "Normal");
}

TEST(Lifecycle, InactiveObjectIsCreatedOnFirstActivation) {
  std::vector<std::string> journal;  // outlives the world, which reports destruction into it
  World world;
  Object& panel = world.CreateObject("panel");
  // Deactivated before the component is added, so the recorder is never on an active object until
  // the test activates it.
  panel.SetActive(false);
  panel.AddComponent<Recorder>(journal, "p");
  world.Step();
  EXPECT_TRUE(journal.empty());
  // Both switches happen outside a frame and report at once. No Step runs while the panel is
  // active, so the journal holds no "p.start".
  panel.SetActive(true);
  panel.SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.create", "p.enable", "p.disable"}));
}

TEST(Lifecycle, DestructionTakesEffectAtEndOfFrameAndRefsReadNone) {
  std::vector<std::string> journal;  // outlives the world, which reports destruction into it
  World world;
  Object& o = world.CreateObject("ball");
  auto& recorder = o.AddComponent<Recorder>(journal, "r");
  Ref<Object> objectRef(&o);
  Ref<Recorder> componentRef(&recorder);

  // Destroyed from inside a frame: still there for the rest of that frame.
  class Destroyer : public Component {
   public:
    explicit Destroyer(Ref<Object> t) : target(t) {}
    std::string_view TypeName() const override { return "Destroyer"; }
    void OnFrame() override {
      if (target) {
        target->Destroy();
        // Read right after the Destroy call, in the same callback, to show that the reference has
        // not turned empty yet.
        sawAfterDestroy = static_cast<bool>(target);
      }
    }
    Ref<Object> target;
    bool sawAfterDestroy = false;
  };
  auto& destroyer = world.CreateObject("destroyer").AddComponent<Destroyer>(objectRef);
  world.Step();
  EXPECT_TRUE(destroyer.sawAfterDestroy);
  // The references to the object and to its component both turn empty without being reset by the
  // test.
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(journal.back(), "r.destroy");
}

TEST(Lifecycle, FixedStepRunsFiftyTimesPerSecondWhateverTheFrameRate) {
  std::vector<std::string> journal;  // outlives the world, which reports destruction into it
  World world;
  auto& r = world.CreateObject("r").AddComponent<Recorder>(journal, "r");
  // One second gives 60 frames but only 50 physics steps, so the two do not pair up one to one.
  world.Advance(1.0);
  EXPECT_EQ(r.steps, 50);
  EXPECT_EQ(r.frames, 60);
  // At scale zero another second passes without adding a physics step, so the count stays at 50.
  world.time().timeScale = 0;
  world.Advance(1.0);
  EXPECT_EQ(r.steps, 50);
}

class Singleton : public Component {
 public:
  // One slot for the whole process, not one per world, so every test that uses Singleton shares
  // it.
  static inline Ref<Singleton> instance;
  std::string_view TypeName() const override { return "Singleton"; }
  // The slot keeps its first holder, and the object of a later claimant is destroyed.
  void OnCreate() override { ClaimInstance(instance, this); }
};

TEST(Lifecycle, SingletonNewcomerDestroysItsOwnObject) {
  World world;
  auto& first = world.CreateObject("first").AddComponent<Singleton>();
  world.CreateObject("second").AddComponent<Singleton>();
  // Gives the newcomer's destruction a frame end at which to take effect before the lookup by
  // name.
  world.Step();
  EXPECT_EQ(Singleton::instance.get(), &first);
  EXPECT_EQ(world.FindByName("second"), nullptr);
}

TEST(Lifecycle, SceneLoadReplacesObjectsButKeepsPersistentOnes) {
  World world;
  world.RegisterScene({0, "Entry", [](World& w) {
                         w.KeepAcrossLoads(w.CreateObject("services"));
                         w.CreateObject("splash");
                       }});
  world.RegisterScene({1, "Normal", [](World& w) { w.CreateObject("court"); }});
  world.LoadScene(0);
  // No Step runs between or after the loads, so "splash" must be gone as soon as the second load
  // returns.
  world.LoadScene(1);
  EXPECT_NE(world.FindByName("services"), nullptr);
  EXPECT_EQ(world.FindByName("splash"), nullptr);
  EXPECT_NE(world.FindByName("court"), nullptr);
  EXPECT_EQ(world.activeSceneIndex(), 1);
}

TEST(Lifecycle, FindSkipsInactiveObjects) {
  World world;
  Object& parent = world.CreateObject("parent");
  Object& child = world.CreateObject("child", &parent);
  child.SetTag("GameController");
  EXPECT_EQ(world.FindWithTag("GameController"), &child);
  // Only the parent is switched off. The child's own flag is untouched, yet the tag search must
  // pass it over.
  parent.SetActive(false);
  EXPECT_EQ(world.FindWithTag("GameController"), nullptr);
}

// Derives from Copyable, unlike Recorder, because World::Copy is expected to carry this component
// and its value over.
class Counter : public Copyable<Counter> {
 public:
  std::string_view TypeName() const override { return "Counter"; }
  int value = 0;
};

TEST(Lifecycle, CopyOfLiveObjectCarriesCopyableComponentsAndChildren) {
  World world;
  Object& original = world.CreateObject("whistle");
  original.AddComponent<Counter>().value = 7;
  world.CreateObject("icon", &original);
  original.transform().SetPosition({1, 2, 3});
  Object& copy = world.Copy(original);
  // An assertion that ends the test, because the next line dereferences the same pointer.
  ASSERT_NE(copy.GetComponent<Counter>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Counter>()->value, 7);
  EXPECT_EQ(copy.childCount(), 1);
  EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace rg

namespace rg {
namespace {

TEST(Inspector, PathsNameRepeatedSiblingsByIndex) {
  World world;
  Object& squad = world.CreateObject("Enemies");
  world.CreateObject("Dunker", &squad);
  Object& second = world.CreateObject("Dunker", &squad);
  Object& hand = world.CreateObject("Hand", &second);
  // The second Dunker is child 1 and becomes "#1", while the first keeps its plain name. Hand has
  // no sibling of the same name and needs no index.
  EXPECT_EQ(PathOf(hand), "Enemies/#1/Hand");
  EXPECT_EQ(PathOf(*squad.child(0)), "Enemies/Dunker");
}

}  // namespace
}  // namespace rg
