#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace rg {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
class GameController;

// The level-complete screen: the level just won, its earning plain (decline button, shown
// after a delay) or tripled for a video (claim button), then the coins paid with a small
// animation and on to the waiting reward panel or the next level.
class LevelCompletedPanelController : public Component {
 public:
  std::string_view TypeName() const override { return "LevelCompletedPanelController"; }
  void Describe(Inspector& inspector) override;

  // Scene data, set by the canvas builder.
  Ref<ui::Text> levelText;
  Ref<ui::Text> rewardText;       // its parent is the claim button
  Ref<ui::Text> earningText;      // its parent is the decline button, hidden until the delay
  Ref<ui::Text> collectableText;  // the balance; its parent's child 1 is the coin icon
  Template gemImage;              // one flying coin
  Ref<ui::Button> settingsButton;
  std::vector<Ref<ui::Image>> stars;  // left to right; the earned ones are lit

  Ref<GameController> gameController;  // found when the screen is shown
  RoutineHandle delayedActivateRoutine;

  void OnEnable() override;
  void OnDisable() override;

  Routine DelayedActivate(Ref<Object> target, float delay);
  // startObj names the button that paid: "NoThanksButton" or "RewardButton".
  void ShowEarnings(int earning, std::string startObj);
  Routine ShowEarningsRoutine(int earning, std::string startObj);
  void MakeButtonsDisable();
  Routine ShowGems(std::string startObj);

  // Whether this level's coins have been paid; they are paid once.
  bool paid() const { return paid_; }
  int starsEarned() const { return starsEarned_; }

 private:
  Object* claimButton() const;
  Object* declineButton() const;
  void ShowWaitingRewardPanelOrNextLevel();
  void LightStars();

  bool paid_ = false;
  int starsEarned_ = 0;
};

}  // namespace rg
