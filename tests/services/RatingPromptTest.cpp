/*
 * Follows the rating prompt from its manager object to the link it opens. An instance of
 * ReviewManagerTemplate brings up a RatingDialog within a step, and the buttons either request the
 * store page or just close the dialog. The link opener records addresses, so the tests compare its
 * list.
 */
#include <gtest/gtest.h>

#include "services/OutboundLinks.h"
#include "services/RManager.h"
#include "services/RatingDialog.h"
#include "services/ServicesTestWorld.h"

namespace rg {
namespace {

constexpr const char* kStore = "https://store.test/rimguard";

struct RatingPromptTest : ::testing::Test {
  test::ServicesWorld t{true};

  void SetUp() override {
    // The world holds a pointer to this same settings object, so values set after its construction
    // still take effect.
    t.settings.storePageUrl = kStore;
    t.settings.socialPageUrl = "https://social.test/studio";
  }

  // Leaves out dialogs already marked for destruction, which can still be among the roots.
  int OpenDialogs() {
    int dialogs = 0;
    for (const auto& root : t.world.roots())
      if (root->GetComponent<RatingDialog>() && !root->IsDestroyPending()) ++dialogs;
    return dialogs;
  }
  void TapButton(const char* name) {
    Object* button = t.world.FindByName(name);
    // An ASSERT in a helper ends only the helper, so the test itself goes on after a missing
    // button.
    ASSERT_NE(button, nullptr) << name;
    t.Tap(*button);
  }
};

TEST_F(RatingPromptTest, AcceptingOpensTheStorePage) {
  t.world.Instantiate(RManager::ReviewManagerTemplate());
  t.world.Step();
  EXPECT_EQ(OpenDialogs(), 1) << "shown at the prompt's first frame";
  TapButton("RateNowButton");
  t.world.Step();
  EXPECT_EQ(OpenDialogs(), 0);
  EXPECT_EQ(t.links->requests(), std::vector<std::string>{kStore});
  EXPECT_FALSE(t.world.FindComponent<RManager>()->reviewInfo) << "dropped after the flow";
}

TEST_F(RatingPromptTest, DecliningOpensNothingAndASecondPromptWaitsItsTurn) {
  t.world.Instantiate(RManager::ReviewManagerTemplate());
  t.world.Instantiate(RManager::ReviewManagerTemplate());
  t.world.StepFrames(2);
  EXPECT_EQ(OpenDialogs(), 1) << "never two dialogs at once";
  // Closes the one open dialog. The second prompt does not open in the steps that follow, so the
  // count falls to zero.
  TapButton("NotNowButton");
  t.world.Step();
  EXPECT_EQ(OpenDialogs(), 0);
  EXPECT_TRUE(t.links->requests().empty());
}

TEST_F(RatingPromptTest, TheHubsLinksOpenTheirSettingsAddresses) {
  EXPECT_TRUE(OpenStorePage(t.world));
  EXPECT_TRUE(OpenSocialPage(t.world));
  EXPECT_EQ(t.links->requests(), (std::vector<std::string>{kStore, "https://social.test/studio"}));

  // A null service takes the opener away; the call must then report false.
  t.world.Provide<LinkOpener>(nullptr);
  EXPECT_FALSE(OpenStorePage(t.world));
}

}  // namespace
}  // namespace rg
