/*
 * Checks the Base64 codec and the text records that hold lists of flags and numbers. A list
 * becomes a block of bytes with a leading tag, 2 for flags and 1 for numbers, and the block
 * becomes Base64 text. Decoded opens encoder output so its bytes can be compared, and Record packs
 * handmade blocks for the list decoders. Unusable text must give an empty list and one logged
 * error, which LogCapture collects.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "state/Base64.h"
#include "state/ListRecords.h"

namespace rg {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Text that fails to decode becomes the single byte 0xEE, which matches no block expected here, so
// the failure shows as a mismatch.
Bytes Decoded(const std::string& text) {
  return DecodeBase64(text).value_or(Bytes{0xEE});
}

std::string Record(const Bytes& bytes) {
  return EncodeBase64(bytes);
}

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
  const std::vector<std::pair<std::string, std::string>> cases = {{"", ""},
                                                                  {"f", "Zg=="},
                                                                  {"fo", "Zm8="},
                                                                  {"foo", "Zm9v"},
                                                                  {"foob", "Zm9vYg=="},
                                                                  {"fooba", "Zm9vYmE="},
                                                                  {"foobar", "Zm9vYmFy"},
                                                                  {"\xff\xfe", "//4="}};
  for (const auto& [plain, text] : cases) {
    Bytes bytes(plain.begin(), plain.end());
    EXPECT_EQ(EncodeBase64(bytes), text);
    EXPECT_EQ(Decoded(text), bytes) << text;
  }
}

TEST(Base64Test, RejectsTextThatIsNotCanonicalBase64) {
  // Zh== and Zm9= have the right length and alphabet but set bits that the padding discards: h is
  // 33, binary 100001, and its low four bits must be zero, as they are in g (32).
  for (const char* text : {"Zg=", "Zg===", "====", "Z===", "Zh==", "Zm9=", "Zm9v!", "=Zm9", "Zm=v",
                           "Zm9v\n", " Zg=="}) {
    EXPECT_FALSE(DecodeBase64(text).has_value()) << text;
  }
}

TEST(ListRecordsTest, FlagListBlockSizesFollowTheCount) {
  // Five bytes of tag and count, then one byte per eight flags, rounded up: 9 flags need 2 bytes,
  // giving 7, and 30 need 4, giving 9.
  const std::vector<std::pair<std::size_t, std::size_t>> sizes = {{0, 5}, {1, 6},  {6, 6}, {8, 6},
                                                                  {9, 7}, {12, 7}, {30, 9}};
  for (auto [count, blockSize] : sizes) {
    Bytes block = Decoded(EncodeFlagList(std::vector<bool>(count, true)));
    EXPECT_EQ(block.size(), blockSize) << count;
  }
}

TEST(ListRecordsTest, FlagListBlockIsTagLittleEndianCountAndLowBitFirstFlags) {
  std::vector<bool> flags(10, false);
  flags[0] = flags[2] = flags[9] = true;
  EXPECT_EQ(Decoded(EncodeFlagList(flags)), (Bytes{2, 10, 0, 0, 0, 0b101, 0b10}));
}

TEST(ListRecordsTest, NumberListBlockIsTagAndLittleEndianNumbers) {
  Bytes zeros = Decoded(EncodeNumberList(std::vector<std::int32_t>(6, 0)));
  EXPECT_EQ(zeros.size(), 25u);
  EXPECT_EQ(zeros[0], 1);
  EXPECT_EQ(Decoded(EncodeNumberList({0x01020304, -2})),
            (Bytes{1, 4, 3, 2, 1, 0xfe, 0xff, 0xff, 0xff}));
}

TEST(ListRecordsTest, ListsSurviveARoundTrip) {
  LogCapture log;
  // Nine flags spill into a second byte, and 1024 is the largest count accepted, since 1025 is
  // refused below.
  for (const std::vector<bool>& flags : {std::vector<bool>{},
                                         {true},
                                         {false, true, true, false, true, false, false, true, true},
                                         std::vector<bool>(30, true),
                                         std::vector<bool>(1024, true)}) {
    EXPECT_EQ(DecodeFlagList("k", EncodeFlagList(flags)), flags);
  }
  for (const std::vector<std::int32_t>& numbers :
       {std::vector<std::int32_t>{}, {7}, {INT_MIN, -1, 0, 1, INT_MAX}}) {
    EXPECT_EQ(DecodeNumberList("k", EncodeNumberList(numbers)), numbers);
  }
  EXPECT_TRUE(log.messages().empty());
}

TEST(ListRecordsTest, FlagsBeyondAShortBlockReadAsFalse) {
  // The count of 12 asks for two flag bytes but one is there; the count still sets the length, and
  // flags 8 to 11 read as false.
  EXPECT_EQ(DecodeFlagList("k", Record({2, 12, 0, 0, 0, 0xff})),
            (std::vector<bool>{true, true, true, true, true, true, true, true, false, false, false,
                               false}));
}

struct BadRecord {
  const char* what;
  std::string text;
  std::string error;
};

TEST(ListRecordsTest, AnUnusableFlagListReadsEmptyWithOneError) {
  const std::string corrupt = "Corrupt preference file for OwnedHats";
  // Counts are little endian: 0x01, 0x04 is 1025, one past the limit, and four 0xff bytes are -1.
  // Rounding 0x7fffffff up to whole bytes by adding 7 would overflow 32 bits, so the limit has to
  // come before such arithmetic.
  const std::vector<BadRecord> cases = {
      {"empty text", "", corrupt},
      {"block of four bytes", Record({2, 1, 0, 0}), corrupt},
      {"not Base64", "AgEAAAAB!", corrupt},
      {"negative count", Record({2, 0xff, 0xff, 0xff, 0xff, 1}), corrupt},
      {"count above the limit", Record({2, 0x01, 0x04, 0, 0, 1}), corrupt},
      {"count near the int32 limit", Record({2, 0xff, 0xff, 0xff, 0x7f}), corrupt},
      {"number list tag", Record({1, 1, 0, 0, 0, 1}), "OwnedHats is not a boolean array"},
      {"unknown tag", Record({9, 1, 0, 0, 0, 1}), "OwnedHats is not a boolean array"},
  };
  for (const BadRecord& bad : cases) {
    LogCapture log;
    EXPECT_TRUE(DecodeFlagList("OwnedHats", bad.text).empty()) << bad.what;
    ASSERT_EQ(log.messages().size(), 1u) << bad.what;
    EXPECT_EQ(log.messages()[0].first, LogLevel::Error) << bad.what;
    EXPECT_EQ(log.messages()[0].second, bad.error) << bad.what;
  }
}

TEST(ListRecordsTest, AnUnusableNumberListReadsEmptyWithOneError) {
  const std::string key = "totalVideosWatchedPlayers";
  const std::string corrupt = "Corrupt preference file for " + key;
  // A number block is 1 + 4n bytes long, so 4 and 6 bytes fit no n. The flag-tagged block has 5
  // bytes, a valid length, which leaves the tag as the cause of its error.
  const std::vector<BadRecord> cases = {
      {"empty block", "", corrupt},
      {"length not four times n plus one", Record({1, 0, 0, 0}), corrupt},
      {"one byte too many", Record({1, 0, 0, 0, 0, 0}), corrupt},
      {"not Base64", "AQAAAAA*", corrupt},
      {"flag list tag", Record({2, 0, 0, 0, 0}), key + " is not a Int32 array"},
  };
  for (const BadRecord& bad : cases) {
    LogCapture log;
    EXPECT_TRUE(DecodeNumberList(key, bad.text).empty()) << bad.what;
    ASSERT_EQ(log.messages().size(), 1u) << bad.what;
    EXPECT_EQ(log.messages()[0].first, LogLevel::Error) << bad.what;
    EXPECT_EQ(log.messages()[0].second, bad.error) << bad.what;
  }
}

// One byte is 1 + 4 * 0, so the tag alone is a whole record, unlike empty text, which is corrupt.
TEST(ListRecordsTest, ATagOnlyNumberListIsAnEmptyList) {
  LogCapture log;
  EXPECT_TRUE(DecodeNumberList("k", Record({1})).empty());
  EXPECT_TRUE(log.messages().empty());
}

}  // namespace
}  // namespace rg
