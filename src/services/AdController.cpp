/*
 * Carries a reward request to the video service and the answer back to whoever asked. The static
 * ShowRewarded finds the one live adapter, Show stores the request and starts the video, and the
 * service's callback leads through RewardedWatched to the receiver's RewardAnswered. request_ and
 * awaitingAnswer_ hold the state between those two halves. OnFrame keeps the service updated
 * meanwhile.
 */
#include "services/AdController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "services/OverlayWidgets.h"
#include "services/RewardReceiver.h"
#include "services/ServiceSettings.h"

namespace rg {
namespace {

constexpr Vec2 kNoticePosition{0, -500};
// Doubles the built-in 420 by 84 banner to 840 by 168.
constexpr float kNoticeScale = 2;
constexpr float kNoticeFadeSeconds = 1;

// The first object with the tag that carries a reward receiver, or none.
Object* ReceiverObject(const World& world, std::string_view tag) {
  for (Object* object : world.FindAllWithTag(tag))
    if (object->GetComponent<RewardReceiver>()) return object;
  return nullptr;
}

}  // namespace

void AdController::Describe(Inspector& inspector) {
  inspector.Field("rewardType", request_.rewardType);
  inspector.Field("shopRewardType", request_.shopRewardType);
  inspector.Field("_rewardedVideoAdUnits", _rewardedVideoAdUnits);
  inspector.Field("awaitingAnswer", awaitingAnswer_);
  // The automation driver asks again for the last reward, for whoever receives it now.
  inspector.Operation("ShowRewarded", std::function<void()>([this] {
                        RewardRequest again = request_;
                        again.receiver = LiveReceiver();
                        ShowRewarded(std::move(again));
                      }));
}

void AdController::OnCreate() {
  // A second adapter stops here, before it can initialize the service again or replace the live
  // adapter's callback.
  if (!ClaimInstance(instance, this)) return;
  // A template without a build function counts as unset.
  if (!noAdsAvailableTemplate.build) noAdsAvailableTemplate = NoAdsAvailableNoticeTemplate();
  world().KeepAcrossLoads(object());
  if (_rewardedVideoAdUnits.empty())
    _rewardedVideoAdUnits = ServiceSettingsOf(world()).rewardedVideoAdUnits;
  RewardedVideoService* videos = service();
  if (!videos) {
    Log::Warning("no rewarded-video service: every claim shows the no-video notice");
    return;
  }
  videos->Initialize(_rewardedVideoAdUnits, false);
  // The service may outlive the adapter, so the callback holds a Ref and a late result does
  // nothing.
  videos->SetRewardedResultCallback([self = Ref<AdController>(this)](RewardedResult result) {
    if (self) self->RewardedAdResultCallback(result);
  });
}

void AdController::OnFrame() {
  // Only the live adapter updates the service, even while a duplicate still exists.
  if (instance != this) return;
  if (RewardedVideoService* videos = service()) videos->Update();
}

void AdController::OnDestroy() {
  // A duplicate being destroyed must not clear the callback or the instance, which belong to the
  // live adapter.
  if (instance != this) return;
  if (RewardedVideoService* videos = service()) videos->SetRewardedResultCallback({});
  instance.Reset();
}

// Picks the tag by the kind of the stored request: the shop's for a shop reward, the hub's for any
// other. Null when no object with that tag carries a receiver.
Object* AdController::LiveReceiver() const {
  const bool forShop = request_.rewardType == RewardReceiver::kShopReward;
  return ReceiverObject(world(), forShop ? RewardReceiver::kShopTag : RewardReceiver::kHubTag);
}

RewardedVideoService* AdController::service() const {
  return world().Get<RewardedVideoService>();
}

void AdController::ShowRewarded(RewardRequest request) {
  AdController* adapter = instance.get();
  if (!adapter) {
    Log::Error("no rewarded-video adapter (object tagged \"AdController\"); no video shown");
    return;
  }
  adapter->Show(std::move(request));
}

// With no video to show, the stored request and the waiting flag stay as they were.
void AdController::Show(RewardRequest request) {
  RewardedVideoService* videos = service();
  if (!videos || !videos->IsRewardedVideoAvailable()) {
    ShowNoAdsAvailableNotice();
    return;
  }
  // Request and flag are set before the video starts, so an answer given from within
  // ShowRewardedVideo already finds them.
  request_ = std::move(request);
  awaitingAnswer_ = true;
  videos->ShowRewardedVideo();
}

void AdController::RewardedAdResultCallback(RewardedResult result) {
  // The flag goes down with the first answer, so a repeated result cannot pay the same request
  // twice.
  if (!awaitingAnswer_) {
    Log::Warning("a rewarded-video result came without a request; ignored");
    return;
  }
  if (result == RewardedResult::Finished || result == RewardedResult::Failed) {
    RewardedWatched(true);
  } else if (result == RewardedResult::Skipped) {
    RewardedWatched(false);
  }
}

void AdController::RewardedWatched(bool completed) {
  const bool forShop = request_.rewardType == RewardReceiver::kShopReward;
  // An answer to a request goes to the one who asked; a direct call (the automation driver)
  // goes to whoever is live now.
  Object* target = awaitingAnswer_ ? request_.receiver.get() : LiveReceiver();
  // Cleared after the target is chosen, which depends on it, and before the receiver is called: a
  // receiver that asks for another video while being answered would otherwise have its new flag
  // wiped.
  awaitingAnswer_ = false;
  RewardReceiver* receiver = target ? target->GetComponent<RewardReceiver>() : nullptr;
  if (!receiver) {
    Log::Info(std::string("rewarded-video answer for \"") + request_.rewardType + "\" dropped: " +
              (forShop ? "the shop" : "the level screen") + " that asked for it is gone");
    return;
  }
  receiver->RewardAnswered(request_, completed);
}

void AdController::ShowNoAdsAvailableNotice() {
  Object* canvas = ReceiverObject(world(), RewardReceiver::kHubTag);
  // The notice needs only something to hang on, so a tagged object without a receiver will do.
  if (!canvas) canvas = world().FindWithTag(RewardReceiver::kHubTag);
  if (!canvas) {
    Log::Error("no object tagged \"GameCanvas\" to show the no-video notice on");
    return;
  }
  Object& notice = world().Instantiate(noAdsAvailableTemplate, canvas);
  if (auto* rect = ui::RectTransform::Of(notice)) rect->SetAnchoredPosition(kNoticePosition);
  notice.transform().SetLocalScale(Vec3(kNoticeScale));
  // Real time: the notice must also go away over the pause panel, where game time stands still.
  Ref<Object> noticeRef(&notice);
  // The fades start together and last equally long, so the last one can stand for them all when
  // the notice is to be destroyed.
  TweenHandle last;
  for (ui::Graphic* graphic : notice.GetComponentsInChildren<ui::Graphic>(true))
    last = ui::Fade(*graphic, 0, kNoticeFadeSeconds).SetEase(Ease::Linear).SetUnscaled();
  // A notice without a graphic to fade has no tween to wait for; an empty one of the same length
  // still gets it removed.
  if (!last.active())
    last = tween::Value(notice, 0, 1, kNoticeFadeSeconds, [](float) {}).SetUnscaled();
  last.OnComplete([noticeRef] {
    if (noticeRef) noticeRef->Destroy();
  });
}

Template NoAdsAvailableNoticeTemplate() {
  return {"NoAdsAvailable", [](Object& root) {
            auto& rect = root.AddComponent<ui::RectTransform>();
            rect.SetSizeDelta({420, 84});
            auto& image = root.AddComponent<ui::Image>();
            image.color = Color{0.80f, 0.22f, 0.20f, 0.95f};
            // The banner is only for reading, so it takes no pointer hits.
            image.raycastTarget = false;
            image.sprite = SpriteOf(root.world(), ui::SpriteName::Panel);
            AddLabel(root, "Text", ui::RectDef::Stretch(), "No video available right now", 30);
          }};
}

Template AdControllerTemplate() {
  return {"AdController", [](Object& root) {
            root.SetTag(std::string(AdController::kTag));
            root.AddComponent<AdController>();
          }};
}

}  // namespace rg
