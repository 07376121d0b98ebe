#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {

class GameController;
class Object;

// On the rim: a defender who hangs on it above the ring is knocked loose (it will stand up on
// landing) and pushed up and back from the basket for as long as it holds on.
class RimController : public Component {
 public:
  std::string_view TypeName() const override { return "RimController"; }
  void Describe(Inspector& inspector) override;

  // Above this height of the upper body a touch counts as hanging on the rim.
  static constexpr float kHangingHeight = 5.75f;

  Ref<GameController> gameController;

  void OnStart() override;
  void OnContactStart(const Contact& contact) override;
  void OnContactStay(const Contact& contact) override;
  void OnContactEnd(const Contact& contact) override;

 private:
  // The defender's upper-body bone when the contact is a defender's body part.
  Object* UpperBodyOf(const Contact& contact) const;
  bool IsHigh(const Object& upperBody) const;
};

}  // namespace rg
