#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace rg {

class World;

// The rating dialog on its own canvas above the screens: a card asking for a rating, five
// stars, "Rate now" and "Not now". Accepting opens the store page (OutboundLinks). Either
// answer closes it; it answers once through `onClosed` (true when accepted).
class RatingDialog : public Component {
 public:
  static constexpr int kCanvasSortOrder = 900;

  std::string_view TypeName() const override { return "RatingDialog"; }
  void Describe(Inspector& inspector) override;

  std::function<void(bool accepted)> onClosed;

  void Accept();
  void Decline();

  void OnCreate() override;
  void OnDestroy() override;

  // Creates the dialog's root (canvas and dialog) in the world.
  static RatingDialog& Open(World& world);

 private:
  void Build();
  void CloseWith(bool accepted);

  bool answered_ = false;
};

}  // namespace rg
