#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "services/AdController.h"
#include "services/RewardReceiver.h"
#include "services/RewardedVideoService.h"
#include "services/ServiceSettings.h"

namespace rg::test {

// Stands in for the hub or the shop: keeps the answers it is given.
class Receiver : public Component, public RewardReceiver {
 public:
  std::string_view TypeName() const override { return "Receiver"; }
  void RewardAnswered(const RewardRequest& request, bool completed) override {
    answers.push_back(completed);
    paidFor.push_back(request.rewardType);
  }
  std::vector<bool> answers;
  std::vector<std::string> paidFor;
};

// A world with the services a level scene reaches: settings, a recording link opener, a
// rewarded-video service, the UI system when asked for, and scenes 1 and 2 that each hold a hub
// canvas (tag "GameCanvas") and an adapter object, like every level scene.
struct ServicesWorld {
  ServiceSettings settings;
  std::unique_ptr<LinkOpener> links = LinkOpener::Recording();
  World world;
  std::unique_ptr<ui::UiSystem> ui;
  std::unique_ptr<RewardedVideoService> videos;

  explicit ServicesWorld(bool withUi = false) {
    world.input().SetScreenSize({1080, 1920});
    if (withUi) ui = ui::UiSystem::Install(world);
    world.Provide<ServiceSettings>(&settings);
    world.Provide<LinkOpener>(links.get());
    for (int index : {1, 2})
      world.RegisterScene({index, "Level" + std::to_string(index), [](World& w) {
                             MakeReceiver(w, "GameCanvas");
                             w.Instantiate(AdControllerTemplate());
                           }});
  }
  ~ServicesWorld() {
    // The adapter outlives the fixture's services in the world's teardown.
    world.Provide<RewardedVideoService>(nullptr);
  }

  template <class Service>
  Service& Use(std::unique_ptr<Service> service) {
    Service& result = *service;
    videos = std::move(service);
    world.Provide<RewardedVideoService>(videos.get());
    return result;
  }

  static Receiver& MakeReceiver(World& w, const char* tag) {
    Object& root = w.CreateObject(tag);
    root.SetTag(tag);
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>();
    return root.AddComponent<Receiver>();
  }

  Receiver& Hub() { return *world.FindWithTag("GameCanvas")->GetComponent<Receiver>(); }
  // A request for `rewardType` as the open scene's hub makes it.
  RewardRequest HubAsks(const char* rewardType) {
    return {.rewardType = rewardType, .receiver = world.FindWithTag("GameCanvas")};
  }

  // Taps the middle of a UI element, as a finger would (needs the UI system).
  void Tap(const Object& element) {
    const auto corners = ui::RectTransform::Of(element)->WorldCorners();
    const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    world.input().PointerDown(centre);
    world.Step();
    world.input().PointerUp(centre);
    world.Step();
  }
};

}  // namespace rg::test
