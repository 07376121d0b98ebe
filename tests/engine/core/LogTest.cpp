#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"

namespace rg {
namespace {

// What the logger writes to standard error while `write` runs.
template <typename Write>
std::string StandardErrorOf(Write write) {
  char path[] = "/tmp/rg-log-XXXXXX";
  const int file = mkstemp(path);
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(file, STDERR_FILENO);
  write();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  close(file);
  std::ifstream in(path, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  unlink(path);
  return text;
}

TEST(LogTest, ANulInAMessageDoesNotCutTheLine) {
  using namespace std::string_literals;
  const std::string text = StandardErrorOf(
      [] { Log::Error("Corrupt preference file for Owned\0Hats, read as empty"s); });
  EXPECT_EQ(text, "[error] Corrupt preference file for Owned\\0Hats, read as empty\n");
}

}  // namespace
}  // namespace rg
