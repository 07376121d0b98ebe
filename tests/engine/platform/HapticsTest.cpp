/*
 * Checks that Haptics keeps a record of the calls it gets, both from the recording kind and from
 * one opened for a device, and that the record holds no more than kRecordSize entries.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"

namespace rg {
namespace {

TEST(Haptics, EveryCallIsRecordedAndLogged) {
  LogCapture log;
  Log::SetMinimumLevel(LogLevel::Debug);
  auto haptics = Haptics::Recording();
  haptics->Initialize();
  // A second Initialize must do no harm and leave nothing in the record.
  haptics->Initialize();
  for (HapticKind kind : {HapticKind::Nope, HapticKind::Pop, HapticKind::Peek, HapticKind::Vibrate})
    haptics->Play(kind);
  EXPECT_EQ(haptics->played(), (std::vector<HapticKind>{HapticKind::Nope, HapticKind::Pop,
                                                        HapticKind::Peek, HapticKind::Vibrate}));
  EXPECT_TRUE(log.Contains("Haptic: Nope"));
  haptics->ClearRecord();
  EXPECT_TRUE(haptics->played().empty());
}

TEST(Haptics, TheRecordKeepsTheLatestCalls) {
  auto haptics = Haptics::Recording();
  for (size_t i = 0; i < Haptics::kRecordSize; ++i) haptics->Play(HapticKind::Peek);
  // One call more than the record holds: the size stays and the newest entry is in, so an older
  // one has made room.
  haptics->Play(HapticKind::Pop);
  EXPECT_EQ(haptics->played().size(), Haptics::kRecordSize);
  EXPECT_EQ(haptics->played().back(), HapticKind::Pop);
}

TEST(Haptics, WithoutADeviceTheCallsStillCount) {
  auto haptics = Haptics::OpenDevice();
  haptics->Initialize();
  haptics->Play(HapticKind::Vibrate);
  EXPECT_EQ(haptics->played(), std::vector<HapticKind>{HapticKind::Vibrate});
}

}  // namespace
}  // namespace rg
