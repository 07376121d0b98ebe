/*
 * Parses the command line and gives the exit status: 2 with the usage on standard error when it is
 * wrong, 0 after printing help, otherwise whatever RunGame returns.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Game.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const rg::ParsedOptions parsed = rg::ParseAppOptions(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "rimguard: %s\n%s", parsed.error.c_str(), rg::AppUsage().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", rg::AppUsage().c_str());
    return 0;
  }
  return rg::RunGame(parsed.options);
}
