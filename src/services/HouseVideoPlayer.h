#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/RewardedVideoService.h"

namespace rg {

namespace ui {
class Text;
}

// The overlay of a house video, on the root of its own canvas. It builds its screen when
// created: a dark backdrop that takes every press, the clip (a ball flying into a hoop over a
// court, the game's name and a line of praise animating), a countdown and a close button. The
// clip runs in real time, so a stopped game clock does not stop it. Answers once through
// `onAnswer` and then destroys its object.
class HouseVideoPlayer : public Component {
 public:
  std::string_view TypeName() const override { return "HouseVideoPlayer"; }
  void Describe(Inspector& inspector) override;

  float clipSeconds = 8;
  float endCardSeconds = 1.5f;
  std::function<void(RewardedResult)> onAnswer;

  // The close button: Skipped during the clip, Finished on the end card.
  void Close();
  // Real seconds since the clip started.
  float elapsed() const { return elapsed_; }
  // Whole seconds left on the countdown (0 on the end card).
  int secondsLeft() const;
  bool clipFinished() const { return elapsed_ >= clipSeconds; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void Build();
  void Animate();
  void AnswerOnce(RewardedResult result);

  float elapsed_ = 0;
  bool answered_ = false;
  Ref<Object> ball_, ballShadow_, net_, title_, praise_, endCard_;
  Ref<ui::Text> countdown_, closeLabel_;
};

}  // namespace rg
