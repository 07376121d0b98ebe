#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "engine/ui/RectTransform.h"
#include "shop/MarketController.h"
#include "shop/SnapScrolling.h"
#include "state/ProgressKeys.h"

namespace rg {
namespace {

constexpr float kPageWidth = 960;
const std::string kHats = "Content/Shelf/Accessories Tab/Hat Tab/";

float ContentX(ShopWorld& t, const std::string& tab) {
  return ui::RectTransform::Of(t.Find(tab + "Hat Pages/Content"))->anchoredPosition().x;
}

struct Drag {
  float pixels;
  int frames;
  int page;  // snapped to
};

// Slow drags short of half a page and past it, a flick that carries on, pulls past either end.
TEST(ShopPages, ADragSnapsToTheNearestPageAndLightsItsDot) {
  const Drag drags[] = {{-300, 60, 0}, {-600, 60, 1}, {-250, 3, 1}, {-2000, 6, 1}, {500, 6, 0}};
  for (const Drag& d : drags) {
    SCOPED_TRACE(d.pixels);
    SCOPED_TRACE(d.frames);
    ShopWorld t({.progress = [](ProgressStore& p) {
      // Page 1 has everything, page 2 nothing: the buy button follows the page in view.
      p.SetFlagList(keys::kOwnedHats,
                    {true, true, true, true, true, true, false, false, false, false, false, false});
    }});
    t.OpenShop();
    t.OpenTab(2);
    t.Drag(t.Find(kHats + "Hat Pages"), {d.pixels, 0}, d.frames);
    t.Seconds(2);
    EXPECT_NEAR(ContentX(t, kHats), -kPageWidth * static_cast<float>(d.page), 1);
    EXPECT_EQ(t.shop().currentHatPage, d.page);
    EXPECT_EQ(t.Find(kHats + "Page Dots").child(0)->activeSelf(), d.page == 0);
    EXPECT_EQ(t.Find(kHats + "Page Dots").child(1)->activeSelf(), d.page == 1);
    EXPECT_EQ(t.shop().hatBuyButton->activeSelf(), d.page == 1);
  }
}

TEST(ShopPages, TheScrollerReportsAPageChangeOnceAndNotAgainWhileItStays) {
  ShopWorld t;
  t.OpenShop();
  t.OpenTab(2);
  auto& snap = *t.Find(kHats + "Hat Pages/Content").GetComponent<SnapScrolling>();
  t.Drag(t.Find(kHats + "Hat Pages"), {-700, 0}, 10);
  EXPECT_EQ(snap.currentPage, 1) << "reported as soon as page 2 is nearest";
  // A page field changed behind the scroller's back stays: the same page is not told again.
  t.shop().currentHatPage = 0;
  t.Seconds(1);
  EXPECT_EQ(t.shop().currentHatPage, 0);
}

TEST(ShopPages, APageJumpIsClampedAndWaitsForThePagesToBeMeasured) {
  ShopWorld t;
  t.OpenShop();
  t.OpenTab(2);
  // The bag pages have never been shown, so they are not measured yet.
  auto& snap = *t.Find("Content/Shelf/Accessories Tab/Bag Tab/Bag Pages/Content")
                    .GetComponent<SnapScrolling>();
  ASSERT_FALSE(snap.initialized());
  snap.ChangePage(9);
  t.Tap("Content/Shelf/Accessories Tab/Bag Button");
  t.Frame();
  t.Frame();
  EXPECT_TRUE(snap.initialized());
  EXPECT_EQ(snap.selectedPage(), 1);
  EXPECT_NEAR(ui::RectTransform::Of(snap.object())->anchoredPosition().x, -kPageWidth, 1);
}

}  // namespace
}  // namespace rg
