// Latency of one change followed by its save on the SQLite preference store, the cost every
// progress change pays on the main thread.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "state/SqlitePreferenceStore.h"

namespace {

constexpr int kWarmUp = 100;
constexpr int kIterations = 2000;

double Percentile(std::vector<double> sorted, double fraction) {
  std::size_t index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
  return sorted[index];
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rg-bench-store-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path folder = pattern;
  std::vector<double> micros;
  micros.reserve(kIterations);
  {
    rg::SqlitePreferenceStore store(folder / "progress.db");
    // A store the size of a played game's, so that the save works on a realistic file.
    for (int i = 0; i < 40; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'A'));
    store.Save();
    for (int i = 0; i < kWarmUp + kIterations; ++i) {
      auto start = std::chrono::steady_clock::now();
      store.SetInt("Level", i);
      store.Save();
      auto end = std::chrono::steady_clock::now();
      if (i >= kWarmUp)
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
  }
  std::sort(micros.begin(), micros.end());
  std::printf("store SetInt+Save over %d iterations: median %.1f us, p99 %.1f us, max %.1f us\n",
              kIterations, Percentile(micros, 0.5), Percentile(micros, 0.99), micros.back());
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
