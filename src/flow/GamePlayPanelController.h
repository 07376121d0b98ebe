#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "match/LevelHud.h"

namespace rg {

namespace ui {
class Text;
}
class ButtonHandler;
class GameController;

// The heads-up display of a level: level label, foul bar and count, hearts, ball icons lit by
// blocks, and the animated block praise and foul banners. Showing it (re)starts game time.
class GamePlayPanelController : public Component, public LevelHud {
 public:
  // The counters and the tutorial pieces sit under the content child; the recording pointer
  // over everything.
  static constexpr int kContentChild = 0;
  static constexpr int kRecordingPointerChild = 6;
  // The foul bar is the content's first child; the bar's text, the level pill's label and the
  // foul banner's whistle are the first children of theirs.
  static constexpr int kFoulBarChild = 0;
  static constexpr int kLabelChild = 0;
  static constexpr int kWhistleChild = 0;

  std::string_view TypeName() const override { return "GamePlayPanelController"; }
  void Describe(Inspector& inspector) override;

  // Scene data, set by the canvas builder.
  Ref<Object> retryButton;
  Ref<Object> FaulText;  // child 0 is the whistle
  Ref<Object> BlockText;
  Ref<Object> BallImages;  // three ball icons
  Ref<Object> BallShadows;
  Ref<Object> LevelObject;  // child 0 carries the level label
  Ref<Object> BonusLevelText, BossLevelText;
  Ref<Object> HeartImages;  // three hearts
  Ref<Object> HeartShadows;
  Ref<Object> imagePlace;  // where the flying whistle lands
  std::vector<ui::SpriteRef> blockTexts;

  // Found when the panel is shown.
  Ref<ButtonHandler> buttonHandler;
  Ref<Object> foulBar;
  Ref<ui::Text> foulText;
  Ref<GameController> gameController;

  int foulCount = 0;
  int blockCount = 0;
  int heartCount = 2;  // index of the next heart to remove

  void OnEnable() override;
  // Hiding the panel stops its animations; their banners go with them.
  void OnDisable() override;

  void SetFoulText();
  void ResetFoulText() override;
  void Faul() override;
  Routine FaulAnimation();
  void ActivateBlockText() override;
  void ActivateBallImage();
  Routine ActivateBlockTextRoutine();
  void DeactivateHeartImage() override;
  void ResetHeartImages() override;

 private:
  void LaunchWhistle();
};

}  // namespace rg
