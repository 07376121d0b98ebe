/*
 * Checks the shop's preview: the model on its stage, the camera that films it and the texture that
 * carries the picture to the screen. The stage permanently holds a camera and a podium, so its
 * child count tells whether an old model was left behind. One test goes further and compares
 * rendered pixels, which needs an offscreen renderer that can be created on the machine.
 */
#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "shop/MarketController.h"
#include "shop/MenuPlayerController.h"
#include "shop/PreviewController.h"
#include "shop/RenderTextureRescaler.h"
#include "state/ProgressKeys.h"

namespace rg {
namespace {

// The controller sits on the shop's panel object itself, so this works once the level scene has
// been built.
PreviewController& PreviewOf(ShopWorld& t) {
  return *t.shop().object().GetComponent<PreviewController>();
}

TEST(ShopPreview, ShowsOneModelOfTheItemLookedAtWearingTheSavedOutfit) {
  ShopWorld t({.progress = [](ProgressStore& p) { p.SetInt(keys::kLastSelectedOwnedBag, 4); }});
  t.OpenShop();
  PreviewController& preview = PreviewOf(t);
  ASSERT_TRUE(preview.currentPlayerObject);
  EXPECT_EQ(preview.stage->childCount(), 3) << "the camera, the podium and one model";
  t.OpenTab(2);  // hats
  // Fetched after the tab was opened, because changing what is looked at may put another model on
  // the stage.
  auto& model = *preview.currentPlayerObject->GetComponent<MenuPlayerController>();
  EXPECT_EQ(model.allBags[4]->activeSelf(), true) << "the saved bag is worn";
  t.Tap(ItemPath("Accessories", "Hat", 0));
  EXPECT_EQ(preview.stage->childCount(), 3);
  t.OpenTab(3);
  ASSERT_TRUE(preview.currentBallObject);
  // Players and balls take turns on the stage. The count of three holds after the switch only if
  // the player model has left.
  EXPECT_FALSE(preview.currentPlayerObject);
  EXPECT_EQ(preview.stage->childCount(), 3);
}

TEST(ShopPreview, ClosingTheShopClearsTheStageAndSwitchesTheCameraOff) {
  ShopWorld t;
  t.OpenShop();
  Camera& camera = *t.world.FindWithTag("MarketCamera")->GetComponent<Camera>();
  EXPECT_TRUE(camera.enabled());
  t.Tap("Content/Header/Close Button");
  EXPECT_FALSE(camera.enabled());
  // The camera and the podium remain; the model is gone.
  EXPECT_EQ(PreviewOf(t).stage->childCount(), 2);
}

// The picture of the stage as the shop shows it: the preview's pixels on the screen.
std::vector<uint8_t> PreviewPixels(ShopWorld& t, OffscreenRenderer& renderer) {
  // The draw list is rebuilt first, so that the renderer gets the interface as it stands now.
  t.ui->BuildDrawList();
  renderer.Render(t.world, &t.ui->drawList());
  const Image frame = renderer.Capture();
  const auto corners = ui::RectTransform::Of(t.Find("Content/Stage/Preview"))->WorldCorners();
  std::vector<uint8_t> pixels;
  // A grid of every fourth pixel in both directions is enough to tell two pictures apart and keeps
  // the comparison small.
  for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); y += 4)
    for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); x += 4) {
      // Screen y grows upwards while the captured rows start at the top, so y is flipped: in a
      // frame 1920 high, y = 0 reads row 1919. Each pixel has four bytes, of which the first three
      // are kept, leaving out alpha.
      const size_t i = (static_cast<size_t>(frame.height - 1 - y) * frame.width + x) * 4;
      pixels.insert(pixels.end(), frame.rgba.begin() + i, frame.rgba.begin() + i + 3);
    }
  return pixels;
}

TEST(ShopPreview, ThePictureChangesWithTheItemAndOnlyWithIt) {
  std::string error;
  auto renderer = OffscreenRenderer::Create({1080, 1920}, &error);
  ASSERT_TRUE(renderer) << error;
  ShopWorld t({.progress = [](ProgressStore& p) {
    // Balls 0, 2 and 5 are owned, so both balls tapped below can be selected.
    const std::vector<bool> owned{true,  false, true,  false, false, true,
                                  false, false, false, false, false, false};
    p.SetFlagList(keys::kOwnedBalls, owned);
    p.SetFlagList(keys::kShownBalls, owned);
  }});
  t.OpenShop();
  PreviewOf(t).turnDegreesPerSecond = 0;  // a ball at rest draws the same picture every frame
  t.OpenTab(3);
  t.Tap(ItemPath("Balls", "Ball", 2));
  const auto first = PreviewPixels(t, *renderer);
  t.Frame();
  const auto again = PreviewPixels(t, *renderer);
  t.Tap(ItemPath("Balls", "Ball", 5));
  const auto other = PreviewPixels(t, *renderer);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  auto texture = t.world.FindWithTag("MarketCamera")->GetComponent<Camera>()->targetTexture;
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->height, 512);
}

TEST(ShopPreview, TheTextureFollowsTheImageShapeAndIgnoresACollapsedImage) {
  ShopWorld t;
  t.OpenShop();
  Object& picture = t.Find("Content/Stage/Preview");
  auto& rescaler = *picture.GetComponent<RenderTextureRescaler>();
  auto& rect = *ui::RectTransform::Of(picture);
  // Holding the texture itself lets the later checks compare identity: the same object means that
  // it was kept, not rebuilt at an equal size.
  const auto texture = rescaler.currentTexture;
  ASSERT_TRUE(texture);
  EXPECT_EQ(picture.GetComponent<ui::RawImage>()->renderTarget, texture->id);
  t.Frame();
  EXPECT_EQ(rescaler.currentTexture, texture) << "an unchanged shape keeps its texture";

  const Vec2 size = rect.size();
  // Axis 0 is the width. At zero width there is no usable ratio, so the old texture has to stay.
  rect.SetSizeWithCurrentAnchors(0, 0);
  t.Frame();
  EXPECT_EQ(rescaler.currentTexture, texture) << "a collapsed image has no shape";
  // Twice as wide as high: with the texture's height of 512 that makes it 1024 wide.
  rect.SetSizeWithCurrentAnchors(0, size.y * 2);
  t.Frame();
  ASSERT_NE(rescaler.currentTexture, texture);
  EXPECT_EQ(rescaler.currentTexture->width, 1024);
  // The camera must be handed the new texture too, or it would go on drawing into one that the
  // image no longer shows.
  EXPECT_EQ(t.world.FindWithTag("MarketCamera")->GetComponent<Camera>()->targetTexture,
            rescaler.currentTexture);
}

}  // namespace
}  // namespace rg
