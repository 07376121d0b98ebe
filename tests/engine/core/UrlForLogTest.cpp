#include <gtest/gtest.h>

#include "engine/core/UrlForLog.h"

namespace rg {
namespace {

TEST(UrlForLogTest, KeepsSchemeHostPortAndPathOnly) {
  struct Case {
    const char* url;
    const char* shown;
  };
  const Case cases[] = {
      {"http://user:S3CRETPASS@example.invalid/cfg?token=TOK123SECRET",
       "http://example.invalid/cfg"},
      {"https://collect.test:8443/batch#frag", "https://collect.test:8443/batch"},
      {"https://a:b@c@host.test/p@th", "https://host.test/p@th"},
      {"https://token@host.test?key=1", "https://host.test"},
      {"https://[::1]:9/x/y", "https://[::1]:9/x/y"},
      {"https://host.test/a b\n\x01", "https://host.test/a?b??"},
      {"user:pass@host.test/x", "(not a URL)"},
      {"", "(not a URL)"},
      {"://x", "(not a URL)"},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlForLog(c.url), c.shown) << c.url;
}

TEST(UrlForLogTest, ALongPathIsCut) {
  const std::string shown = UrlForLog("https://host.test/" + std::string(5000, 'p'));
  EXPECT_LE(shown.size(), 203u);
  EXPECT_TRUE(shown.starts_with("https://host.test/ppp"));
}

}  // namespace
}  // namespace rg
