/*
 * Builds a full-screen title in code, holds it for a minimum time, then waits briefly for a
 * running config fetch before loading the first level scene. The canvas is built on creation, and
 * the timed routine begins on start.
 */
#include "flow/SplashController.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/ConfigFetcher.h"

namespace rg {
namespace {

constexpr int kFirstLevelScene = 1;

void BuildSplashCanvas(Object& root) {
  root.AddComponent<ui::RectTransform>();
  root.AddComponent<ui::Canvas>().sortOrder = 1000;
  ui::CreateUiObject(root, "Background", ui::RectDef::Stretch()).AddComponent<ui::Image>().color = {
      0.16f, 0.2f, 0.45f, 1};
  auto& text = ui::CreateUiObject(root, "Title", {.size = {900, 240}}).AddComponent<ui::Text>();
  text.text = "RIMGUARD";
  text.fontSize = 150;
  text.color = {1, 0.62f, 0.15f, 1};
  text.outlineColor = {0.1f, 0.05f, 0, 1};
  text.outlineWidth = 8;
}

}  // namespace

void SplashController::OnCreate() {
  BuildSplashCanvas(object());
}

void SplashController::OnStart() {
  StartRoutine(ShowThenLoadFirstLevel());
}

Routine SplashController::ShowThenLoadFirstLevel() {
  co_await WaitRealSeconds(kMinimumSeconds);
  // Unscaled time keeps the limit independent of the game's time scale. Counted after the first
  // wait, it caps the planned waiting at about 0.5 + 3 = 3.5 s.
  const double giveUpAt = world().time().unscaledTime + kFetchWaitSeconds;
  // The fetch only feeds the next run; waiting a little lets a fast one land in the cache.
  co_await WaitUntil([this, giveUpAt] {
    const auto* fetch = world().Get<ConfigFetcher>();
    // With no fetcher registered, or one already finished, the condition holds at once and no
    // extra time is spent.
    return !fetch || fetch->finished() || world().time().unscaledTime >= giveUpAt;
  });
  world().LoadScene(kFirstLevelScene);
}

}  // namespace rg
