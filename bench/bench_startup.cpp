// Start-up and memory of the real game, as a player's machine sees them: the time from
// starting the executable to its first presented frame in a window (under a private Xvfb
// server), the cost of the first scene openings in a fresh headless process, and the peak
// memory of the executable playing with autoplay, headless and in a window. Each figure is
// the median of several fresh processes.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameHost.h"
#include "scenes/SceneTable.h"

// The program drives child processes and prints one verdict line per measured group. For scene
// openings it runs itself again with a flag and reads two numbers back through a pipe; for memory
// and first-frame times it launches the game executable with its own throwaway data folder. A
// failed run travels up as an empty optional or false, and main turns it into exit status 1, while
// a missed goal only changes the printed text. The window measurements come last because they need
// the virtual display running.
extern char** environ;

namespace {

using namespace rg;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// An odd count makes the median a true middle value: with 7 runs it is the fourth smallest.
constexpr int kRuns = 7;
constexpr int kMemoryRuns = 3;
constexpr double kFirstFrameGoalMs = 150;
constexpr double kSceneGoalMs = 100;
constexpr double kHeadlessMemoryGoalMb = 40;
constexpr double kWindowMemoryGoalMb = 120;
constexpr long kHeadlessFrames = 3600;  // a minute of autoplay
constexpr long kWindowFrames = 300;     // five seconds: the splash, then the first level drawn
// FirstFrameMs searches the game's standard error for this exact text, so the two must change
// together.
constexpr const char* kFirstFrameLine = "window: first frame presented";

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Sorts its own copy, so the caller's order is kept. The list must not be empty; an even count
// would give the upper of the two middle values.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

const char* Verdict(double value, double goal) {
  return value <= goal ? "meets" : "MISSES";
}

// Only a path is returned; the folder is not created here. The process id and the counter keep
// names distinct across processes and calls, and the removal clears leftovers from an earlier
// process that had the same id.
fs::path FreshDataDir() {
  static int count = 0;
  const fs::path dir =
      fs::temp_directory_path() /
      ("rimguard-bench-startup-" + std::to_string(getpid()) + "-" + std::to_string(++count));
  fs::remove_all(dir);
  return dir;
}

struct Child {
  pid_t pid = 0;
  // Owned by the holder of the Child until Finish closes it; -1 means there is no pipe.
  int output = -1;  // its standard error, when asked for
};

// Starts `argv` with the environment plus `extraEnv`; its standard output is thrown away.
std::optional<Child> Start(std::vector<std::string> argv, const std::vector<std::string>& extraEnv,
                           bool readStderr) {
  int ends[2] = {-1, -1};
  if (readStderr && pipe(ends) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (readStderr) {
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  // The extra entries go ahead of the inherited ones, so a lookup that scans from the front finds
  // the new DISPLAY before one already set.
  std::vector<std::string> env(extraEnv);
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> args, envp;
  // These pointers reach into the strings of argv and env, so both vectors must be complete by
  // now: growing one later could move its strings and leave the pointers dangling.
  for (auto& a : argv) args.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  args.push_back(nullptr);
  envp.push_back(nullptr);
  Child child;
  const int spawned = posix_spawn(&child.pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the write end, or WaitForLine would never see end of file
  // after the child exits.
  if (readStderr) close(ends[1]);
  if (spawned != 0) {
    if (readStderr) close(ends[0]);
    return std::nullopt;
  }
  child.output = readStderr ? ends[0] : -1;
  return child;
}

// Waits for the child; its peak resident memory in megabytes, none if it failed.
std::optional<double> Finish(const Child& child) {
  // Closed before the wait, so that a child blocked on a full pipe is released instead of holding
  // up wait4 forever.
  if (child.output >= 0) close(child.output);
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this one child, so earlier, larger runs do not leak into the
  // figure.
  if (wait4(child.pid, &status, 0, &usage) != child.pid) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  // Linux gives ru_maxrss in kilobytes: 40960 becomes 40 MB.
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

// Reads the child's standard error until a line holds `text`; false at its end.
bool WaitForLine(int fd, const char* text) {
  // Everything read so far is kept, because the text may be split across two reads.
  std::string seen;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) return false;
    seen.append(buffer, static_cast<size_t>(got));
    if (seen.find(text) != std::string::npos) return true;
  }
}

// A private X server for the window runs; stopped when this ends.
class Xvfb {
 public:
  bool Start() {
    for (int number = 91; number < 140; ++number) {
      // A socket or a lock file marks a display number as taken, so the next one is tried.
      if (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
          fs::exists("/tmp/.X" + std::to_string(number) + "-lock"))
        continue;
      display_ = ":" + std::to_string(number);
      // The leading :: is needed because the member Start hides the free function of the same
      // name.
      auto child =
          ::Start({"/usr/bin/Xvfb", display_, "-screen", "0", "1080x2400x24", "-nolisten", "tcp"},
                  {}, false);
      if (!child) return false;
      pid_ = child->pid;
      const auto socket = "/tmp/.X11-unix/X" + std::to_string(number);
      // Waits up to 100 × 50 ms, about five seconds, for the socket to appear. If it does not,
      // this server is stopped and the next number is tried.
      for (int i = 0; i < 100 && !fs::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (fs::exists(socket)) return true;
      Stop();
    }
    return false;
  }
  void Stop() {
    // Makes repeated calls harmless, and matters for kill too: process id 0 would signal the
    // benchmark's own process group.
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  ~Xvfb() { Stop(); }
  std::string environment() const { return "DISPLAY=" + display_; }

 private:
  std::string display_;
  pid_t pid_ = 0;
};

// Process start to the first presented frame, in a window.
std::optional<double> FirstFrameMs(const std::string& game, const Xvfb& x) {
  const fs::path data = FreshDataDir();
  // Taken before the spawn, so process creation counts towards the figure.
  const auto start = Clock::now();
  auto child = Start({game, "--frames", "2", "--data-dir", data.string()}, {x.environment()}, true);
  if (!child) return std::nullopt;
  const bool shown = WaitForLine(child->output, kFirstFrameLine);
  // Taken before Finish, so the game's shutdown is left out of the time.
  const auto end = Clock::now();
  // Called even when the line never came, since it also closes the pipe and reaps the child.
  const bool finished = Finish(*child).has_value();
  fs::remove_all(data);
  if (!shown || !finished) return std::nullopt;
  return Milliseconds(end - start);
}

std::optional<double> PeakMb(const std::string& game, const std::vector<std::string>& extraArgs,
                             const std::vector<std::string>& env) {
  const fs::path data = FreshDataDir();
  std::vector<std::string> argv = {game, "--autoplay", "--data-dir", data.string()};
  argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
  auto child = Start(argv, env, false);
  const auto peak = child ? Finish(*child) : std::nullopt;
  fs::remove_all(data);
  return peak;
}

// In a fresh process: the entry scene's opening and then the first level's, in milliseconds.
int SceneOpeningChild() {
  const fs::path data = FreshDataDir();
  AppOptions options;
  options.headless = true;
  options.dataDir = data.string();
  double entryMs = 0, levelMs = 0;
  {
    // The inner scope destroys the host before its data folder is removed. Construction falls
    // outside both timings.
    GameHost host(options);
    auto start = Clock::now();
    host.Boot();
    entryMs = Milliseconds(Clock::now() - start);
    start = Clock::now();
    host.world().LoadScene(kNormalScene);
    levelMs = Milliseconds(Clock::now() - start);
  }
  fs::remove_all(data);
  // SceneOpenings parses exactly this pair, entry scene first.
  std::printf("%f %f\n", entryMs, levelMs);
  return 0;
}

// The results are written only if every run succeeds; the first failure returns false and leaves
// them untouched.
bool SceneOpenings(const char* self, double* entryMs, double* levelMs) {
  std::vector<double> entries, levels;
  for (int run = 0; run < kRuns; ++run) {
    int ends[2];
    if (pipe(ends) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char flag[] = "--scene-opening";
    char* argv[] = {const_cast<char*>(self), flag, nullptr};
    pid_t child = 0;
    // The running binary is started whatever `self` holds, which serves only as the child's
    // argv[0].
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy closed, a child that dies without printing ends the read with 0 instead of
    // blocking it.
    close(ends[1]);
    char buffer[128] = {};
    const ssize_t got = spawned == 0 ? read(ends[0], buffer, sizeof buffer - 1) : -1;
    close(ends[0]);
    // Reaped before the output is judged, so the failure return leaves no zombie behind.
    if (spawned == 0) waitpid(child, nullptr, 0);
    double entry = 0, level = 0;
    if (got <= 0 || std::sscanf(buffer, "%lf %lf", &entry, &level) != 2) return false;
    entries.push_back(entry);
    levels.push_back(level);
  }
  *entryMs = Median(entries);
  *levelMs = Median(levels);
  return true;
}

// Runs go one after another, and a single failure discards the whole series. `runs` must be at
// least 1, as Median needs a value.
std::optional<double> MedianOf(int runs, const std::function<std::optional<double>()>& measure) {
  std::vector<double> values;
  for (int i = 0; i < runs; ++i) {
    const auto value = measure();
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return Median(values);
}

// The game executable sits beside the benchmarks' folder in the build tree.
std::string GamePath() {
  // For example, build/bench/tool leads to build/src/rimguard.
  return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "src" / "rimguard")
      .string();
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before any measuring, or each child would start children of its own.
  if (argc > 1 && std::strcmp(argv[1], "--scene-opening") == 0) return SceneOpeningChild();
  const std::string game = GamePath();
  int status = 0;

  double entryMs = 0, levelMs = 0;
  if (SceneOpenings(argv[0], &entryMs, &levelMs)) {
    std::printf(
        "start-up headless: entry scene opens in %.1f ms, then the first level in %.1f ms "
        "(median of %d processes; goal for the level <= %.0f ms: %s)\n",
        entryMs, levelMs, kRuns, kSceneGoalMs, Verdict(levelMs, kSceneGoalMs));
  } else {
    std::printf("start-up headless: the scene-opening child failed\n");
    status = 1;
  }

  const auto headlessPeak = MedianOf(kMemoryRuns, [&] {
    return PeakMb(game, {"--headless", "--frames", std::to_string(kHeadlessFrames)}, {});
  });
  if (headlessPeak) {
    std::printf("peak memory headless, %ld frames of autoplay: %.1f MB (goal <= %.0f MB: %s)\n",
                kHeadlessFrames, *headlessPeak, kHeadlessMemoryGoalMb,
                Verdict(*headlessPeak, kHeadlessMemoryGoalMb));
  } else {
    std::printf("peak memory headless: the game failed (%s)\n", game.c_str());
    status = 1;
  }

  // Lives until main returns, so its destructor stops the server after the last window run.
  Xvfb x;
  if (!x.Start()) {
    std::printf("window figures: no Xvfb server could be started; not measured\n");
    // A missing server is not counted as a failure; the status of the headless measurements
    // stands.
    return status;
  }
  const auto firstFrame = MedianOf(kRuns, [&] { return FirstFrameMs(game, x); });
  if (firstFrame) {
    std::printf(
        "start-up in a window (Xvfb): process start to first presented frame %.1f ms "
        "(median of %d; goal <= %.0f ms: %s)\n",
        *firstFrame, kRuns, kFirstFrameGoalMs, Verdict(*firstFrame, kFirstFrameGoalMs));
  } else {
    std::printf("start-up in a window: the game failed\n");
    status = 1;
  }

  const auto windowPeak = MedianOf(kMemoryRuns, [&] {
    return PeakMb(game, {"--frames", std::to_string(kWindowFrames)}, {x.environment()});
  });
  if (windowPeak) {
    std::printf(
        "peak memory in a window (Xvfb), %ld frames of autoplay: %.1f MB (goal <= %.0f MB: %s)\n",
        kWindowFrames, *windowPeak, kWindowMemoryGoalMb, Verdict(*windowPeak, kWindowMemoryGoalMb));
  } else {
    std::printf("peak memory in a window: the game failed\n");
    status = 1;
  }
  return status;
}
