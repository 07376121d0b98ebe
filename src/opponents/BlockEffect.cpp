/*
 * Instantiates the effect as a child of the ball and leaves its removal to a delayed tween
 * callback.
 */
#include "opponents/BlockEffect.h"

#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"

namespace rg {

namespace {
constexpr float kEffectSeconds = 2;
}

void StartBlockEffect(const Template& effect, Object& ball) {
  if (!effect.build) return;
  Object& burst = ball.world().Instantiate(effect, &ball);
  burst.transform().SetLocalPosition(Vec3(0));
  // The burst can be gone before the delay ends, so the callback tests this reference first.
  Ref<Object> alive(&burst);
  tween::Delay(burst, kEffectSeconds, [alive] {
    if (alive) alive->Destroy();
  });
}

}  // namespace rg
