/*
 * Guards what the UI system keeps between frames: the canvases it found, the layout, the draw list
 * and the hovered element. The parameterized canvas and layout suites run a scene for a few
 * frames, apply a change, step once and compare with a second scene that had the same change
 * before its first frame, so no expected coordinates are written down. The hover suite names the
 * expected element for each change instead. Changes are applied through a scene reference, which
 * lets the same function alter both scenes of a comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "UiTestWorld.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/SafeArea.h"

namespace rg::ui {
namespace {

using test::UiTestWorld;

// The system keeps what it found in the tree between frames; these are the changes after
// which it must look again.
TEST(UiSystemCache, CanvasesComingAndGoingAfterTheFirstFramesAreDrawnOrDropped) {
  // Each canvas carries a single image, so the number of quads equals the number of canvases being
  // drawn.
  UiTestWorld t;
  t.Element(t.canvas, "First", RectDef::At({0.5f, 0.5f}, {0, 0}, {100, 100}));
  t.world.Step();
  ASSERT_EQ(t.ui->drawList().quads.size(), 1u);

  Object& second = t.MakeCanvas();
  t.Element(second, "Second", RectDef::At({0.5f, 0.5f}, {0, 0}, {100, 100}));
  t.world.Step();
  EXPECT_EQ(t.ui->drawList().quads.size(), 2u);

  // Switches off the component only; the canvas object and its element stay active.
  second.GetComponent<Canvas>()->SetEnabled(false);
  t.world.Step();
  EXPECT_EQ(t.ui->drawList().quads.size(), 1u);

  second.GetComponent<Canvas>()->SetEnabled(true);
  // The first canvas goes through its object instead, while the second comes back, so one quad
  // remains.
  t.canvas.SetActive(false);
  t.world.Step();
  EXPECT_EQ(t.ui->drawList().quads.size(), 1u);

  second.Destroy();
  t.world.Step();
  EXPECT_TRUE(t.ui->drawList().quads.empty());
}

TEST(UiSystemCache, AnElementMovedUnderAnotherParentIsLaidOutInThatParent) {
  UiTestWorld t;
  Object& small = CreateUiObject(t.canvas, "Small", RectDef::At({0, 0}, {0, 0}, {200, 100}));
  RectTransform::Of(small)->SetPivot({0, 0});
  // A stretched element takes its size from its parent, so it shows which parent the layout used:
  // 1080 × 1920 under the canvas, 200 × 100 under Small.
  Object& fill = CreateUiObject(t.canvas, "Fill", RectDef::Stretch());
  t.world.Step();
  EXPECT_EQ(RectTransform::Of(fill)->size(), Vec2(1080, 1920));
  fill.SetParent(&small, false);
  t.world.Step();
  EXPECT_EQ(RectTransform::Of(fill)->size(), Vec2(200, 100));
}

TEST(UiSystemCache, TheDrawListFollowsEveryFrameOnceAskedFor) {
  UiTestWorld t;
  Object& element = t.Element(t.canvas, "Element", RectDef::At({0.5f, 0.5f}, {0, 0}, {100, 100}));
  t.world.Step();
  // The first request fills it with what is on screen now.
  ASSERT_EQ(t.ui->drawList().quads.size(), 1u);
  // From here the list has been requested once, and later frames must keep it up to date, both
  // when an element goes and when it returns.
  element.SetActive(false);
  t.world.Step();
  EXPECT_TRUE(t.ui->drawList().quads.empty());
  element.SetActive(true);
  t.world.Step();
  EXPECT_EQ(t.ui->drawList().quads.size(), 1u);
}

// Two canvases, one a root and one hanging under a plain object, beside a root without a canvas
// (a ball, a player), with the pointer over the second canvas's element. The trees under a root
// where nothing changed are kept: whatever changes under one root must still be seen.
struct CanvasesScene {
  // The initializers run in declaration order and use the members above them, so the world has to
  // come first and a parent before its children. The references own nothing and are valid only
  // while the world keeps the objects.
  UiTestWorld t;
  Object& first = t.Element(t.canvas, "First", RectDef::At({0.5f, 0.5f}, {-200, 0}, {200, 200}));
  // Has no image, so it draws nothing until a change adds one.
  Object& frame =
      CreateUiObject(t.canvas, "Frame", RectDef::At({0.5f, 0.5f}, {0, 400}, {200, 200}));
  Object& holder = t.world.CreateObject("Holder");
  Object& held = t.MakeCanvas();
  Object& second = t.Element(held, "Second", RectDef::At({0.5f, 0.5f}, {200, 0}, {300, 300}));
  Object& ball = t.world.CreateObject("Ball");

  CanvasesScene() {
    held.SetParent(&holder);
    // The centre of Second: 540 + 200 across and half of 1920 up. First ends at x = 440, so the
    // pointer is clear of it.
    t.world.input().PointerMove({740, 960});
  }
};

struct CanvasesChange {
  const char* name;
  std::function<void(CanvasesScene&)> apply;
};

// GoogleTest finds this by argument type and prints the name for a failed case instead of the raw
// bytes of the struct.
void PrintTo(const CanvasesChange& change, std::ostream* out) {
  *out << change.name;
}

// Compares the quads pairwise, so the drawing order has to match as well as the corners. The count
// is asserted first because the loop indexes both lists; a failure there leaves this function, not
// the calling test.
void ExpectSameDrawing(const DrawList2D& drawn, const DrawList2D& fresh) {
  ASSERT_EQ(drawn.quads.size(), fresh.quads.size());
  for (size_t q = 0; q < fresh.quads.size(); ++q)
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(drawn.quads[q].corners[i].x, fresh.quads[q].corners[i].x, 1e-3f) << q;
      EXPECT_NEAR(drawn.quads[q].corners[i].y, fresh.quads[q].corners[i].y, 1e-3f) << q;
    }
}

// The two scenes hold different objects, so hovering is compared by name rather than by address. A
// word stands in when nothing is hovered.
const char* HoveredName(const UiSystem& ui) {
  return ui.hovered() ? ui.hovered()->name().c_str() : "nothing";
}

class CanvasesCache : public ::testing::TestWithParam<CanvasesChange> {};

// Drawn and hovered after a change exactly as the same screens changed before their first frame.
TEST_P(CanvasesCache, AChangeUnderAnyRootIsSeenInTheNextFrame) {
  CanvasesScene cached;
  // Asked for before the first frame, so the list is already being kept up to date when the change
  // arrives. The fresh scene asks only after its step.
  cached.t.ui->drawList();
  cached.t.world.StepFrames(3);
  // Makes sure the pointer had settled on Second, so that a change which hides, covers or moves it
  // has a hover to update.
  ASSERT_STREQ(HoveredName(*cached.t.ui), "Second");
  GetParam().apply(cached);
  cached.t.world.Step();

  CanvasesScene fresh;
  GetParam().apply(fresh);
  fresh.t.world.Step();
  ExpectSameDrawing(cached.t.ui->drawList(), fresh.t.ui->drawList());
  EXPECT_STREQ(HoveredName(*cached.t.ui), HoveredName(*fresh.t.ui));
}

// Between them the cases change trees with a canvas at the root, below the root and nowhere at
// all. Each function may touch only the scene it is given, since it runs once on the cached and
// once on the fresh one.
const CanvasesChange kCanvasesChanges[] = {
    {"ObjectsComingAndGoingUnderNoCanvas",
     [](CanvasesScene& s) {
       // One object stays and one is gone before the frame begins; neither is part of a canvas, so
       // drawing and hover should come out unchanged.
       s.t.world.CreateObject("Bone", &s.ball);
       s.t.world.CreateObject("Confetti").Destroy();
     }},
    {"ElementAddedToTheHeldCanvas",
     [](CanvasesScene& s) {
       // Centred on Second and added after it, so it comes between the pointer and Second although
       // the pointer does not move.
       s.t.Element(s.held, "Third", RectDef::At({0.5f, 0.5f}, {200, 0}, {100, 100}));
     }},
    {"ImageAddedToAnElement", [](CanvasesScene& s) { s.frame.AddComponent<Image>(); }},
    {"ElementMovedToTheOtherCanvas", [](CanvasesScene& s) { s.first.SetParent(&s.held, false); }},
    {"HeldElementHidden", [](CanvasesScene& s) { s.second.SetActive(false); }},
    {"HolderHidden", [](CanvasesScene& s) { s.holder.SetActive(false); }},
    {"HeldCanvasMovedIntoTheFirst", [](CanvasesScene& s) { s.held.SetParent(&s.frame, false); }},
    {"HolderMovedUnderATurnedObject",
     [](CanvasesScene& s) {
       // The turn sits above the canvas, on an object that is not a UI element. The case fixes no
       // position for the result, only that both scenes agree on it.
       Object& turned = s.t.world.CreateObject("Turned");
       turned.transform().SetEulerAngles({0, 0, 180});
       s.holder.SetParent(&turned, false);
     }},
    {"CanvasAddedUnderTheBall",
     [](CanvasesScene& s) {
       // The ball's tree had no canvas during the first frames, so a tree once found to be without
       // one must be searched again.
       Object& label = s.t.MakeCanvas();
       label.SetParent(&s.ball);
       s.t.Element(label, "Label", RectDef::At({0.5f, 0.5f}, {200, 0}, {100, 100}));
     }},
};

// Test names are taken from the changes, so each name must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Changes, CanvasesCache, ::testing::ValuesIn(kCanvasesChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// A screen with each kind of layout dependency: rectangles inside rectangles, a row that lines
// up its items, a safe area and an element that starts hidden.
struct LayoutScene {
  // As in CanvasesScene, the order of the members matters: each parent is created before the
  // elements placed in it.
  UiTestWorld t;
  Object& panel =
      CreateUiObject(t.canvas, "Panel", RectDef::At({0.5f, 0.5f}, {20, -40}, {600, 400}));
  Object& fill = CreateUiObject(panel, "Fill", RectDef::Stretch());
  // Covers the middle half of Fill less 20 units each way: 600 * 0.5 - 20 = 280 wide and 400 - 20
  // = 380 high. A change to Panel must pass through Fill and this element to reach Badge.
  Object& inset = CreateUiObject(
      fill, "Inset", {.anchorMin = {0.25f, 0}, .anchorMax = {0.75f, 1}, .size = {-20, -20}});
  // The width of 10 is a placeholder that the layout group replaces with the width of its items.
  Object& row = CreateUiObject(fill, "Row", RectDef::At({0, 0}, {10, 10}, {10, 80}));
  Object& itemA = CreateUiObject(row, "Item A", RectDef::At({0.5f, 0.5f}, {0, 0}, {100, 60}));
  Object& itemB = CreateUiObject(row, "Item B", RectDef::At({0.5f, 0.5f}, {0, 0}, {150, 60}));
  Object& safe = CreateUiObject(t.canvas, "Safe", RectDef::Stretch());
  Object& corner = CreateUiObject(safe, "Corner", RectDef::At({1, 1}, {-10, -10}, {80, 80}));
  Object& badge = CreateUiObject(inset, "Badge", RectDef::At({1, 0}, {0, 0}, {40, 40}));
  Object& hidden = CreateUiObject(inset, "Hidden", RectDef::Stretch());

  LayoutScene() {
    HorizontalLayoutGroup& group = row.AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.fitContentWidth = true;
    safe.AddComponent<SafeArea>();
    // Hidden before any layout, so its rectangle is first needed when a change shows it.
    hidden.SetActive(false);
  }
};

// Dereferences without a check, so the object must be a UI element.
RectTransform& RectOf(Object& object) {
  return *RectTransform::Of(object);
}

// Walks both trees together, matching children by index, and checks structure and active flags
// before positions. The nested traces give the path of names down to a mismatch.
void ExpectSameLayout(const Object& laidOut, const Object& fresh) {
  SCOPED_TRACE(fresh.name());
  ASSERT_EQ(laidOut.childCount(), fresh.childCount());
  ASSERT_EQ(laidOut.activeSelf(), fresh.activeSelf());
  const RectTransform* a = RectTransform::Of(laidOut);
  const RectTransform* b = RectTransform::Of(fresh);
  ASSERT_EQ(a != nullptr, b != nullptr);
  // Corners are compared only for elements visible in the hierarchy; a hidden one need not have an
  // up-to-date rectangle. Its children are still visited, to compare their structure.
  if (a && fresh.activeInHierarchy()) {
    const auto cornersA = a->WorldCorners();
    const auto cornersB = b->WorldCorners();
    for (size_t i = 0; i < cornersA.size(); ++i) {
      EXPECT_NEAR(cornersA[i].x, cornersB[i].x, 1e-3f) << "corner " << i;
      EXPECT_NEAR(cornersA[i].y, cornersB[i].y, 1e-3f) << "corner " << i;
    }
  }
  for (int i = 0; i < fresh.childCount(); ++i) ExpectSameLayout(*laidOut.child(i), *fresh.child(i));
}

struct LayoutChange {
  const char* name;
  std::function<void(LayoutScene&)> apply;
};

void PrintTo(const LayoutChange& change, std::ostream* out) {
  *out << change.name;
}

class LayoutCache : public ::testing::TestWithParam<LayoutChange> {};

// A screen laid out for a while and then changed must look exactly like the same screen
// changed before its first layout.
TEST_P(LayoutCache, AChangeAfterTheFirstFramesIsLaidOutInTheNextFrame) {
  LayoutScene cached;
  // Several frames, so that the change meets a layout that has already settled.
  cached.t.world.StepFrames(3);
  GetParam().apply(cached);
  cached.t.world.Step();

  LayoutScene fresh;
  GetParam().apply(fresh);
  fresh.t.world.Step();
  ExpectSameLayout(cached.t.canvas, fresh.t.canvas);
}

const LayoutChange kLayoutChanges[] = {
    {"PanelResized",
     [](LayoutScene& s) {
       // The new size has to travel down the tree: Inset becomes 300 * 0.5 - 20 = 130 wide and 500
       // - 20 = 480 high, and Badge follows its corner.
       RectOf(s.panel).SetSizeDelta({300, 500});
     }},
    {"PanelReanchored",
     [](LayoutScene& s) {
       RectOf(s.panel).SetAnchors({0, 0}, {0.5f, 0.5f});
     }},
    {"PanelPivotMoved",
     [](LayoutScene& s) {
       RectOf(s.panel).SetPivot({0, 1});
     }},
    {"InsetWidthSet", [](LayoutScene& s) { RectOf(s.inset).SetSizeWithCurrentAnchors(0, 120); }},
    {"WindowResized",
     [](LayoutScene& s) {
       // The scale stays at min(1440 / 1080, 1920 / 1920) = 1 while the canvas gets wider, so
       // watching the scale alone would miss this.
       s.t.world.input().SetScreenSize({1440, 1920});
     }},
    {"ReferenceResolutionChanged",
     [](LayoutScene& s) {
       // A plain field is written here, with no setter call to announce it. The scale becomes
       // min(1080 / 720, 1920 / 1600) = 1.2.
       s.t.canvas.GetComponent<Canvas>()->referenceResolution = {720, 1600};
     }},
    {"SafeInsetsChanged",
     [](LayoutScene& s) { s.t.ui->SetSafeInsets({.top = 120, .bottom = 60}); }},
    {"RowSpacingChanged",
     [](LayoutScene& s) { s.row.GetComponent<HorizontalLayoutGroup>()->spacing = 40; }},
    {"RowItemResized",
     [](LayoutScene& s) {
       // Widens the row by 100 and pushes Item B 100 units to the right, although Item B itself
       // was not touched.
       RectOf(s.itemA).SetSizeDelta({200, 60});
     }},
    {"RowItemHidden", [](LayoutScene& s) { s.itemA.SetActive(false); }},
    {"RowItemMovedThroughItsTransform",
     [](LayoutScene& s) {
       // Goes past RectTransform to an item that the row also positions. Whichever position wins,
       // it must be the same one in both scenes.
       s.itemB.transform().SetLocalPosition({5, 5, 0});
     }},
    {"SafeAreaMovedThroughItsTransform",
     [](LayoutScene& s) {
       s.safe.transform().SetLocalPosition({30, 30, 0});
     }},
    {"HiddenElementShown", [](LayoutScene& s) { s.hidden.SetActive(true); }},
    {"HiddenElementShownAfterItsParentChanged",
     [](LayoutScene& s) {
       // The parent changes and is laid out while the element is still hidden. Once shown, it must
       // take the size of Inset as it is now, not as it was in the first frames.
       RectOf(s.panel).SetSizeDelta({300, 500});
       s.t.world.Step();
       s.hidden.SetActive(true);
     }},
    {"ElementMovedUnderAnotherParent", [](LayoutScene& s) { s.inset.SetParent(&s.corner, false); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, LayoutCache, ::testing::ValuesIn(kLayoutChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// A pointer at rest over a target, with a full-screen backdrop below it, a cover that starts
// hidden above it and a second canvas drawn under the first.
struct HoverScene {
  // Everything but Holder carries an image that can be hit. Target spans 440 to 640 by 860 to 1060
  // and so contains the pointer at (600, 1000), as do Cover and Overlay, which span 390 to 690
  // across.
  UiTestWorld t;
  Object& back = t.Element(t.canvas, "Back", RectDef::Stretch());
  Object& holder = CreateUiObject(t.canvas, "Holder", RectDef::Stretch());
  Object& target = t.Element(holder, "Target", RectDef::At({0.5f, 0.5f}, {0, 0}, {200, 200}));
  Object& cover = t.Element(t.canvas, "Cover", RectDef::At({0.5f, 0.5f}, {0, 0}, {300, 300}));
  Object& lower = t.MakeCanvas();
  Object& overlay = t.Element(lower, "Overlay", RectDef::At({0.5f, 0.5f}, {0, 0}, {300, 300}));

  HoverScene() {
    cover.SetActive(false);
    // Puts Overlay below the first canvas, so it is not hit even though it lies under the pointer.
    lower.GetComponent<Canvas>()->sortOrder = -1;
    t.Move({600, 1000});  // off-centre, so that scaling moves the target away
  }
};

// Unlike the other change types this one carries its expected result: the name of the element
// hovered after the change.
struct HoverChange {
  const char* name;
  std::function<void(HoverScene&)> apply;
  const char* hovered;
};

void PrintTo(const HoverChange& change, std::ostream* out) {
  *out << change.name;
}

class HoverCache : public ::testing::TestWithParam<HoverChange> {};

TEST_P(HoverCache, WhatComesUnderAPointerAtRestIsHoveredInTheNextFrame) {
  HoverScene s;
  s.t.world.StepFrames(3);
  // The starting point of all cases: without Target under the pointer, a later result of Back
  // would prove nothing.
  ASSERT_EQ(s.t.ui->hovered(), &s.target);
  GetParam().apply(s);
  // A single frame with no pointer event, so the new hover can only come from the UI looking again
  // under the resting pointer.
  s.t.world.Step();
  ASSERT_NE(s.t.ui->hovered(), nullptr);
  EXPECT_EQ(s.t.ui->hovered()->name(), GetParam().hovered);
}

// Back fills the screen, so it is what remains when Target moves, shrinks or stops being hit.
// Cover and Overlay are the cases where something else comes on top.
const HoverChange kHoverChanges[] = {
    {"TargetMovedThroughItsTransform",
     [](HoverScene& s) {
       s.target.transform().SetLocalPosition({400, 0, 0});
     },
     "Back"},
    {"HolderMovedThroughItsTransform",
     [](HoverScene& s) {
       // Only the parent is moved; Target has to be carried along with it.
       s.holder.transform().SetLocalPosition({0, 400, 0});
     },
     "Back"},
    {"TargetScaledDown",
     [](HoverScene& s) {
       // At half size Target spans 490 to 590 across, and the pointer at 600 falls just outside.
       s.target.transform().SetLocalScale({0.5f, 0.5f, 1});
     },
     "Back"},
    {"TargetPlacedElsewhere",
     [](HoverScene& s) {
       RectOf(s.target).SetAnchoredPosition({400, 0});
     },
     "Back"},
    {"HolderShrunk",
     [](HoverScene& s) {
       // Target stays centred in Holder, which shrinks to 216 × 384 in the lower-left corner, so
       // Target's centre goes to (108, 192).
       RectOf(s.holder).SetAnchors({0, 0}, {0.2f, 0.2f});
     },
     "Back"},
    {"TargetHidden", [](HoverScene& s) { s.target.SetActive(false); }, "Back"},
    {"TargetNoLongerATarget",
     [](HoverScene& s) { s.target.GetComponent<Image>()->raycastTarget = false; }, "Back"},
    {"TargetImageDisabled",
     [](HoverScene& s) { s.target.GetComponent<Image>()->SetEnabled(false); }, "Back"},
    {"CoverShown", [](HoverScene& s) { s.cover.SetActive(true); }, "Cover"},
    {"LowerCanvasRaised", [](HoverScene& s) { s.lower.GetComponent<Canvas>()->sortOrder = 1; },
     "Overlay"},
    {"WindowResized",
     [](HoverScene& s) {
       // The scale doubles and moves Target to 880 to 1280 across, while the pointer stays at x =
       // 600.
       s.t.world.input().SetScreenSize({2160, 3840});
     },
     "Back"},
    {"CanvasScaleChanged",
     [](HoverScene& s) {
       // Halves the scale instead: the centre stays at (540, 960), but Target shrinks to 100
       // pixels and ends at x = 590.
       s.t.canvas.GetComponent<Canvas>()->referenceResolution = {2160, 3840};
     },
     "Back"},
};

INSTANTIATE_TEST_SUITE_P(Changes, HoverCache, ::testing::ValuesIn(kHoverChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rg::ui
