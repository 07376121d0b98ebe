#include <gtest/gtest.h>

#include "content/GameSprites.h"

namespace rg::ui {
namespace {

TEST(SpriteLibrary, EverySpriteHasAPictureWithSomethingInIt) {
  SpriteLibrary sprites;
  RegisterGameSprites(sprites);
  for (int i = 0; i < static_cast<int>(SpriteName::kCount); ++i) {
    const SpriteRef& sprite = sprites.Get(static_cast<SpriteName>(i));
    ASSERT_TRUE(sprite && sprite->image()) << i;
    const auto& rgba = sprite->image()->rgba;
    int opaque = 0, edge = 0;
    for (size_t p = 3; p < rgba.size(); p += 4) {
      opaque += rgba[p] == 255;
      edge += rgba[p] > 0 && rgba[p] < 255;
    }
    EXPECT_GT(opaque, 0) << sprite->name;
    if (i != static_cast<int>(SpriteName::White)) {
      EXPECT_GT(edge, 0) << sprite->name << " has hard edges";
    }
  }
  EXPECT_EQ(PraiseBanners(sprites).size(), 5u);
}

}  // namespace
}  // namespace rg::ui
