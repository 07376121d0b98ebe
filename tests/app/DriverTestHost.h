#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DriverSession.h"
#include "app/GameHost.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "state/RemoteVariables.h"
#include "state/StoreTestFolder.h"

namespace rg::test {

// Records what a script does to it: pointer edges, frames, calls.
class DriverProbe : public Component {
 public:
  std::string_view TypeName() const override { return "DriverProbe"; }
  void OnFrame() override {
    ++frames;
    const Input& input = world().input();
    if (input.pointerPressed()) pressedAt = input.pointerPosition();
    if (input.pointerHeld()) ++heldFrames;
    if (input.pointerReleased()) releasedAt = input.pointerPosition();
  }
  void Describe(Inspector& inspector) override {
    inspector.Field("count", count);
    inspector.Field("frames", frames);
    inspector.Field("heldFrames", heldFrames);
    inspector.Field("pressedAt", pressedAt);
    inspector.Field("releasedAt", releasedAt);
    inspector.Field("button", button);
    inspector.Operation("Add", [this](const Json& args) {
      count += args.at(0).get<int>();
      return Json(count);
    });
    inspector.Operation("AddNamed", [this](const Json& args) {
      count += args.value("by", 1);
      return Json(count);
    });
    // Both tear their caller down and then still reach its object: the teardown must wait
    // for the end of the frame.
    inspector.Operation("LoadEntry", [this] {
      world().LoadScene(0);
      count += object().childCount() + 1;
    });
    inspector.Operation("DestroySelf", [this] {
      object().Destroy();
      count += object().childCount() + 1;
    });
  }

  int count = 0;
  int frames = 0;
  int heldFrames = 0;
  Vec2 pressedAt{-1};
  Vec2 releasedAt{-1};
  Ref<Object> button;
};

// Stands in for the level's autoplay component.
class AutoplayProbe : public Component {
 public:
  std::string_view TypeName() const override { return "AutoplayController"; }
};

inline constexpr int kProbeScene = 50;

// A scene for the driver's tests (build index 50, "Probe"); at 540×960 pixels the canvas
// scale is 0.5, so canvas units are two pixels:
//   Probe (DriverProbe), Game Controller (tag GameController, AutoplayProbe, disabled),
//   Canvas / Play Button (centre, +10 per click), Locked Button (not interactable),
//            Hidden Panel (inactive) / Inner Button, Covered Button, Cover (over it),
//            Shown Panel,
//   Holder / A, B, A.
inline void BuildProbeScene(World& world) {
  auto& probe = world.CreateObject("Probe").AddComponent<DriverProbe>();
  Object& controller = world.CreateObject("Game Controller");
  controller.SetTag("GameController");
  controller.AddComponent<AutoplayProbe>().SetEnabled(false);

  Object& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<ui::RectTransform>();
  canvas.AddComponent<ui::Canvas>();
  auto button = [&canvas](Object& parent, const char* name, Vec2 at) -> ui::Button& {
    Object& o = ui::CreateUiObject(parent, name, {.position = at, .size = {300, 120}});
    o.AddComponent<ui::Image>();
    return o.AddComponent<ui::Button>();
  };
  ui::Button& play = button(canvas, "Play Button", {0, 0});
  play.onClick.AddListener([&probe] { probe.count += 10; });
  probe.button = &play.object();
  button(canvas, "Locked Button", {0, 300}).interactable = false;
  Object& hidden = ui::CreateUiObject(canvas, "Hidden Panel", ui::RectDef::Stretch());
  button(hidden, "Inner Button", {0, -600});
  hidden.SetActive(false);
  button(canvas, "Covered Button", {0, 600});
  ui::CreateUiObject(canvas, "Cover", {.position = {0, 600}, .size = {400, 200}})
      .AddComponent<ui::Image>();
  ui::CreateUiObject(canvas, "Shown Panel", {.position = {0, -800}, .size = {10, 10}});

  Object& holder = world.CreateObject("Holder");
  for (const char* name : {"A", "B", "A"}) world.CreateObject(name, &holder);
}

// A headless driver run over a fresh data folder, with the probe scene registered.
struct DriverTestHost {
  StoreFolder folder;
  GameHost host{Options(folder)};

  DriverTestHost() { host.world().RegisterScene({kProbeScene, "Probe", BuildProbeScene}); }
  ~DriverTestHost() { RemoteVariables::Reset(); }

  static AppOptions Options(const StoreFolder& folder) {
    AppOptions options;
    options.headless = true;
    options.driver = true;
    options.dataDir = folder.path().string();
    return options;
  }

  // Runs the lines through the headless driver; one reply line per line answered.
  std::vector<std::string> RunRaw(const std::vector<std::string>& lines) {
    std::string script;
    for (const auto& line : lines) script += line + "\n";
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_EQ(RunDriver(host, in, out), 0);
    std::vector<std::string> replies;
    std::istringstream written(out.str());
    for (std::string reply; std::getline(written, reply);) replies.push_back(reply);
    return replies;
  }

  // The same, each reply parsed.
  std::vector<Json> Run(const std::vector<std::string>& lines) {
    std::vector<Json> replies;
    for (const std::string& reply : RunRaw(lines))
      replies.push_back(Json::parse(reply, nullptr, false));
    return replies;
  }
};

}  // namespace rg::test
