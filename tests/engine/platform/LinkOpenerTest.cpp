/*
 * Feeds addresses to a recording LinkOpener and checks which ones it agrees to open, what it
 * records and what it logs.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"

namespace rg {
namespace {

struct LinkCase {
  const char* url;
  bool opens;
};

class Links : public ::testing::TestWithParam<LinkCase> {};

TEST_P(Links, OnlyWebAddressesAreOpenedAndEveryRequestIsRecorded) {
  LogCapture log;
  auto links = LinkOpener::Recording();
  EXPECT_EQ(links->Open(GetParam().url), GetParam().opens);
  // Refused addresses are recorded too, unchanged; what sets them apart is one logged error each.
  EXPECT_EQ(links->requests(), std::vector<std::string>{GetParam().url});
  EXPECT_EQ(log.Count(LogLevel::Error), GetParam().opens ? 0 : 1);
}

// Having the right scheme is not enough: an address with nothing after it, or with a space or line
// break inside, is refused.
INSTANTIATE_TEST_SUITE_P(
    Addresses, Links,
    ::testing::Values(LinkCase{"https://store.example.com/app?id=rimguard", true},
                      LinkCase{"http://example.com", true}, LinkCase{"https://", false},
                      LinkCase{"file:///etc/passwd", false}, LinkCase{"javascript:alert(1)", false},
                      LinkCase{"https://example.com/a b", false},
                      LinkCase{"https://example.com/\n--flag", false}, LinkCase{"", false}));

}  // namespace
}  // namespace rg
