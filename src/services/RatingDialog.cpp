/*
 * Shows a card that asks for a rating and reports one answer. Open creates the root, OnCreate
 * builds the widgets, and the two buttons lead through Accept or Decline to CloseWith. Destroying
 * the object from outside ends in OnDestroy instead; `answered_` is shared by both ways out, so
 * only the first one reports.
 */
#include "services/RatingDialog.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/OutboundLinks.h"
#include "services/OverlayWidgets.h"

namespace rg {
namespace {

using ui::RectDef;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kCard{0.13f, 0.16f, 0.30f, 1};
constexpr Color kStar{1.0f, 0.78f, 0.18f, 1};
constexpr Color kAccept{0.15f, 0.68f, 0.35f, 1};
constexpr Color kDecline{0.36f, 0.39f, 0.50f, 1};

}  // namespace

void RatingDialog::Describe(Inspector& inspector) {
  inspector.Operation("Accept", std::function<void()>([this] { Accept(); }));
  inspector.Operation("Decline", std::function<void()>([this] { Decline(); }));
}

// The build callback has run by the time CreateOverlayRoot returns, so the pointer is set. The
// caller assigns `onClosed` on the returned dialog.
RatingDialog& RatingDialog::Open(World& world) {
  RatingDialog* dialog = nullptr;
  CreateOverlayRoot(world, "RatingDialog", kCanvasSortOrder,
                    [&](Object& root) { dialog = &root.AddComponent<RatingDialog>(); });
  return *dialog;
}

void RatingDialog::OnCreate() {
  Build();
}

void RatingDialog::Build() {
  AddModalBackdrop(object(), kDim);
  Object& card = AddPicture(object(), "Card", RectDef::At(kCentre, {0, 0}, {900, 760}), kCard,
                            ui::SpriteName::Panel);
  AddLabel(card, "Title", RectDef::At(kCentre, {0, 250}, {820, 110}), "Enjoying Rimguard?", 72);
  AddLabel(card, "Message", RectDef::At(kCentre, {0, 150}, {820, 80}),
           "A rating in the store helps a lot!", 40);
  // Star centres are 140 apart around the middle one: i = 0 gives x = -280, i = 2 gives 0, i = 4
  // gives 280. At 120 wide, that leaves gaps of 20.
  for (int i = 0; i < 5; ++i)
    AddPicture(card, "Star" + std::to_string(i + 1),
               RectDef::At(kCentre, {(i - 2) * 140.0f, 10}, {120, 120}), kStar,
               ui::SpriteName::Star);
  AddTextButton(card, "RateNowButton", RectDef::At(kCentre, {0, -160}, {560, 140}), kAccept,
                "Rate now", 60)
      .GetComponent<ui::Button>()
      ->onClick.AddListener([this] { Accept(); });
  AddTextButton(card, "NotNowButton", RectDef::At(kCentre, {0, -300}, {400, 100}), kDecline,
                "Not now", 44)
      .GetComponent<ui::Button>()
      ->onClick.AddListener([this] { Decline(); });
}

void RatingDialog::Accept() {
  // CloseWith has the same guard, but this one is needed too, or a second press would open the
  // store page again.
  if (answered_) return;
  OpenStorePage(world());
  CloseWith(true);
}

void RatingDialog::Decline() {
  CloseWith(false);
}

void RatingDialog::CloseWith(bool accepted) {
  if (answered_) return;
  // Set before Destroy, so that OnDestroy finds the dialog answered and does not report a refusal.
  answered_ = true;
  object().Destroy();
  // The handler is moved out before the call, so the member is already empty while it runs.
  if (auto closed = std::exchange(onClosed, nullptr)) closed(accepted);
}

// A dialog removed without a press counts as declined.
void RatingDialog::OnDestroy() {
  if (answered_) return;
  answered_ = true;
  if (auto closed = std::exchange(onClosed, nullptr)) closed(false);
}

}  // namespace rg
