#pragma once

#include "engine/core/Component.h"

namespace rg {

// On the court floor (tag "Ground"): tells the defender when one of its body
// parts touches down, so that it can stand up again.
class GroundController : public Copyable<GroundController> {
 public:
  static constexpr std::string_view kTag = "Ground";

  std::string_view TypeName() const override { return "GroundController"; }
  void OnContactStart(const Contact& contact) override;
};

}  // namespace rg
