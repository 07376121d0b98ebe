/*
 * Plays a drawn clip of a ball shot as an overlay and reports at most one result through onAnswer.
 * Build creates the pictures once and keeps references to the moving ones; OnFrame advances
 * elapsed_, and Animate derives positions, scales and texts from it, so no other animation state
 * is carried between frames. A finished clip answers Finished, either on Close or by itself after
 * the end card; closing earlier gives Skipped, and removal from outside gives Failed. answered_
 * guards all of these paths.
 */
#include "services/HouseVideoPlayer.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/OverlayWidgets.h"

namespace rg {
namespace {

using ui::RectDef;
using ui::SpriteName;

// The clip, in canvas units of its 960×1280 frame (origin at its centre), one shot per cycle.
constexpr float kShotSeconds = 2.0f;
constexpr float kFlightShare = 0.7f;  // of a cycle; then the ball drops through the net
constexpr Vec2 kShotStart{-300, -380};
constexpr Vec2 kRimPoint{250, 170};
// Height added at mid-flight to the straight line from start to rim, not a height above the floor:
// there the ball is at -105 + 430 = 325.
constexpr float kApexHeight = 430;
constexpr float kDropDistance = 260;
// The top edge of the Floor picture: the frame's bottom at -640 plus the picture's height of 170.
constexpr float kFloorY = -470;
constexpr float kBallSize = 120;

constexpr Color kBackdrop{0.02f, 0.03f, 0.06f, 1};
constexpr Color kCourt{0.11f, 0.16f, 0.32f, 1};
constexpr Color kFloor{0.76f, 0.52f, 0.30f, 1};
constexpr Color kRim{0.95f, 0.36f, 0.12f, 1};
constexpr Color kBall{0.96f, 0.50f, 0.16f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShadow{0, 0, 0, 0.35f};
constexpr Color kNet{1, 1, 1, 0.75f};

void Place(const Ref<Object>& object, Vec2 position) {
  if (!object) return;
  if (auto* rect = ui::RectTransform::Of(*object)) rect->SetAnchoredPosition(position);
}

}  // namespace

void HouseVideoPlayer::Describe(Inspector& inspector) {
  inspector.Field("clipSeconds", clipSeconds);
  inspector.Field("elapsed", elapsed_);
  inspector.Field("secondsLeft", secondsLeft());
  inspector.Field("clipFinished", clipFinished());
  inspector.Operation("Close", std::function<void()>([this] { Close(); }));
}

int HouseVideoPlayer::secondsLeft() const {
  // Rounded up, so 0.3 s left still shows 1 and 0 appears only once the clip is finished.
  return clipFinished() ? 0 : static_cast<int>(std::ceil(clipSeconds - elapsed_));
}

void HouseVideoPlayer::OnCreate() {
  Build();
  // Sets positions and texts before the first OnFrame: the countdown label, for one, is built
  // empty.
  Animate();
}

void HouseVideoPlayer::Build() {
  Object& root = object();
  AddModalBackdrop(root, kBackdrop);

  Object& clip = AddPicture(root, "Clip", RectDef::At({0.5f, 0.5f}, {0, 0}, {960, 1280}), kCourt,
                            SpriteName::Panel);
  AddPicture(clip, "Floor", RectDef::At({0.5f, 0}, {0, 0}, {960, 170}), kFloor, SpriteName::Panel)
      .GetComponent<ui::RectTransform>()
      ->SetPivot({0.5f, 0});
  AddPicture(clip, "CourtLine", RectDef::At({0.5f, 0.5f}, {0, kFloorY - 20}, {960, 8}), kWhite);
  AddPicture(clip, "Backboard", RectDef::At({0.5f, 0.5f}, {330, 300}, {40, 300}), kWhite);
  net_ = &ui::CreateUiObject(clip, "Net", RectDef::At({0.5f, 0.5f}, {0, 0}, {150, 110}));
  // With the pivot at the top, Animate's stretching pulls the net down from the rim instead of
  // growing it both ways.
  if (auto* rect = ui::RectTransform::Of(*net_)) rect->SetPivot({0.5f, 1});
  Place(net_, {kRimPoint.x, kRimPoint.y - 5});
  for (int i = 0; i < 5; ++i)
    AddPicture(*net_, "String", RectDef::At({0.5f, 1}, {(i - 2) * 34.0f, -55}, {6, 110}), kNet);
  for (int i = 0; i < 3; ++i)
    AddPicture(*net_, "Knot", RectDef::At({0.5f, 1}, {0, -20 - i * 35.0f}, {150 - i * 24.0f, 5}),
               kNet);
  AddPicture(clip, "Rim", RectDef::At({0.5f, 0.5f}, {kRimPoint.x, kRimPoint.y}, {170, 18}), kRim);
  ballShadow_ = &AddPicture(clip, "BallShadow", RectDef::At({0.5f, 0.5f}, {0, kFloorY}, {110, 30}),
                            kShadow, SpriteName::Circle);
  ball_ = &AddPicture(clip, "Ball", RectDef::At({0.5f, 0.5f}, kShotStart, Vec2(kBallSize)), kBall,
                      SpriteName::Ball);
  title_ =
      &AddLabel(clip, "Title", RectDef::At({0.5f, 0.5f}, {0, 470}, {900, 150}), "RIMGUARD", 120)
           .object();
  praise_ = &AddLabel(clip, "Praise", RectDef::At({0.5f, 0.5f}, {0, -250}, {900, 100}),
                      "BLOCK EVERY DUNK!", 64)
                 .object();

  countdown_ = &AddLabel(root, "Countdown", RectDef::At({1, 1}, {-40, -60}, {420, 90}), "", 48);
  countdown_->horizontalAlign = ui::HorizontalAlign::Right;
  Object& close = AddPicture(root, "CloseButton", RectDef::At({0, 1}, {40, -40}, {120, 120}),
                             Color{1, 1, 1, 0.9f}, SpriteName::Circle);
  close.GetComponent<ui::Image>()->raycastTarget = true;
  close.AddComponent<ui::Button>().onClick.AddListener([this] { Close(); });
  AddPicture(close, "Icon", RectDef::At({0.5f, 0.5f}, {0, 0}, {64, 64}), kBackdrop,
             SpriteName::Close);
  closeLabel_ = &AddLabel(root, "CloseHint", RectDef::At({0, 1}, {180, -70}, {420, 60}),
                          "Close: no reward", 34);
  closeLabel_->horizontalAlign = ui::HorizontalAlign::Left;

  endCard_ = &AddPicture(root, "EndCard", RectDef::At({0.5f, 0.5f}, {0, 0}, {760, 420}),
                         Color{0.10f, 0.62f, 0.32f, 1}, SpriteName::Panel);
  AddPicture(*endCard_, "Check", RectDef::At({0.5f, 0.5f}, {0, 70}, {140, 140}), kWhite,
             SpriteName::Check);
  AddLabel(*endCard_, "Text", RectDef::At({0.5f, 0.5f}, {0, -100}, {700, 110}), "Reward earned!",
           72);
  endCard_->SetActive(false);
}

void HouseVideoPlayer::OnFrame() {
  // Real time: game time stands still while the video plays.
  elapsed_ += world().time().unscaledDeltaTime;
  Animate();
  // Comes last, because answering destroys this object.
  if (elapsed_ >= clipSeconds + endCardSeconds) AnswerOnce(RewardedResult::Finished);
}

void HouseVideoPlayer::Animate() {
  // The position within the current shot, from 0 to below 1: 5 s elapsed leaves 1 s of a 2 s
  // cycle, so 0.5.
  const float cycle = std::fmod(elapsed_, kShotSeconds) / kShotSeconds;
  Vec2 ball;
  if (cycle < kFlightShare) {
    const float t = cycle / kFlightShare;
    ball = glm::mix(kShotStart, kRimPoint, t);
    // 4t(1 - t) is 0 at both ends and 1 at t = 0.5, so the arc leaves from kShotStart and arrives
    // at kRimPoint.
    ball.y += kApexHeight * 4 * t * (1 - t);
  } else {
    const float t = (cycle - kFlightShare) / (1 - kFlightShare);
    // Quadratic in t like a free fall; at t = 1 the ball is at 170 + 36 - 260 = -54.
    ball = {kRimPoint.x, kRimPoint.y + kBallSize * 0.3f - kDropDistance * t * t};
  }
  Place(ball_, ball);
  if (ball_) ball_->transform().SetLocalEulerAngles({0, 0, -540 * cycle});

  // The shadow shrinks and pales as the ball rises.
  const float height = glm::clamp((ball.y - kFloorY) / 900, 0.0f, 1.0f);
  Place(ballShadow_, {ball.x, kFloorY});
  if (ballShadow_) ballShadow_->transform().SetLocalScale(Vec3(1 - 0.6f * height, 1, 1));

  // The net stretches as the ball goes through it.
  const float swish =
      cycle >= kFlightShare
          ? std::sin(std::numbers::pi_v<float> * (cycle - kFlightShare) / (1 - kFlightShare))
          : 0;
  // swish is 0 during the flight, then rises to 1 at cycle 0.85 and falls back to 0; at its peak
  // the net is scaled to 0.85 in width and 1.35 in height.
  if (net_) net_->transform().SetLocalScale({1 - 0.15f * swish, 1 + 0.35f * swish, 1});

  const float beat = std::sin(2 * std::numbers::pi_v<float> * elapsed_ / kShotSeconds);
  if (title_) title_->transform().SetLocalScale(Vec3(1 + 0.04f * beat, 1 + 0.04f * beat, 1));
  if (praise_)
    if (auto* text = praise_->GetComponent<ui::Text>()) text->SetAlpha(0.55f + 0.45f * swish);

  const bool ended = clipFinished();
  if (endCard_ && endCard_->activeSelf() != ended) endCard_->SetActive(ended);
  if (countdown_) countdown_->text = ended ? "" : "Reward in " + std::to_string(secondsLeft());
  if (closeLabel_) closeLabel_->text = ended ? "Close" : "Close: no reward";
}

void HouseVideoPlayer::Close() {
  AnswerOnce(clipFinished() ? RewardedResult::Finished : RewardedResult::Skipped);
}

void HouseVideoPlayer::AnswerOnce(RewardedResult result) {
  if (answered_) return;
  // Set before Destroy, so OnDestroy does not report Failed on top of this result.
  answered_ = true;
  // Moved into a local because the members may be gone after Destroy; only the local is used from
  // there on.
  auto answer = std::exchange(onAnswer, nullptr);
  object().Destroy();
  if (answer) answer(result);
}

void HouseVideoPlayer::OnDestroy() {
  // Taken away without an answer (the run ends, something destroyed the overlay): the video
  // could not be played to its end.
  if (answered_) return;
  answered_ = true;
  if (auto answer = std::exchange(onAnswer, nullptr)) answer(RewardedResult::Failed);
}

}  // namespace rg
