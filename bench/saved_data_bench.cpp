// Costs of a save of the player's data: the file text the main thread builds, and the worker's
// write of the padded file set (temporary file, validation, backup, replacement).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/saved_data_files.h"

namespace {

// Every fourth value, starting with the first, is a small JSON text that already holds backslashes
// and quotes, and the rest are plain numbers: 200 pairs give 50 such texts and 150 numbers, with
// key 5 holding "185".
Kestrova::SavedDataFiles::Dictionary Pairs(int count) {
  Kestrova::SavedDataFiles::Dictionary pairs;
  for (int i = 0; i < count; ++i)
    pairs["scene_progress_" + std::to_string(i)] = i % 4 == 0 ? "{\\\"done\\\":true,\\\"stars\\\":3}" : std::to_string(i * 37);
  return pairs;
}

void BM_SaveBuildsTheFileText(benchmark::State& state) {
  const auto pairs = Pairs(static_cast<int>(state.range(0)));
  // The pairs are built before the loop, so building them stays out of the measured time.
  for (auto _ : state) {
    std::string text = Kestrova::SavedDataFiles::GenerateJSON(pairs);
    benchmark::DoNotOptimize(text.data());
  }
  // Counting pairs rather than saves gives a rate per pair, which lets the three sizes be
  // compared.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveBuildsTheFileText)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_WorkerWritesTheFiles(benchmark::State& state) {
  // The process id keeps simultaneous runs apart. All iterations share this folder, so later
  // writes meet the files of earlier ones.
  const auto folder = std::filesystem::temp_directory_path() / ("saved_data_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string text = Kestrova::SavedDataFiles::GenerateJSON(Pairs(static_cast<int>(state.range(0))));
  Kestrova::SavedDataFiles::Reporter quiet{[](const std::string&) {}, [](const std::string&) {}};
  for (auto _ : state) {
    auto result = Kestrova::SavedDataFiles::Write(text, folder, quiet);
    // A failed write ends the loop with its message, and the folder is still removed below.
    if (result.outcome != Kestrova::SavedDataFiles::WriteOutcome::Written) state.SkipWithError(result.message.c_str());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WorkerWritesTheFiles)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
