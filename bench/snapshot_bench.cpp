// A local game snapshot of a 2,000-file, 100 MB data folder: creating it and loading it back, each
// against std::filesystem::copy of the same folder in the same run ("ratio": ours / the copy).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/saved_data.h"
#include "devtools/snapshots/game_snapshot_controller.h"
#include "engine/application.h"
#include "engine/engine.h"

namespace {

namespace fs = std::filesystem;
using Kestrova::SavedDataManager::GameSnapshotController;
using Kestrova::SavedDataManager::SnapshotStorageType;

constexpr int kFiles = 2000;
constexpr std::size_t kFileBytes = 50 * 1024;  // 2,000 × 50 KiB ≈ 100 MB

// Files in 20 folders of 100, bytes from a seeded source.
void FillDataFolder(const fs::path& data) {
  // A fixed seed gives the same bytes on every run, so results from different runs rest on equal
  // input.
  std::mt19937 random(7);
  std::vector<char> bytes(kFileBytes);
  for (int i = 0; i < kFiles; ++i) {
    for (auto& b : bytes) b = static_cast<char>(random());
    // Integer division picks the folder: file 250 goes to folder_2.
    const fs::path file = data / ("folder_" + std::to_string(i / 100)) / ("file_" + std::to_string(i) + ".bin");
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so each file is complete before
    // the next one starts.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sets up the engine and the filled data folder for one benchmark, and cleans up after it. The
// order matters: leftovers go before the engine starts, and the data path can be read only once
// the engine exists. The destructor waits for pending saves while the engine and folder are still
// there, then drops the engine, then deletes the folder.
struct Game {
  Game() : root(fs::temp_directory_path() / ("snapshot_bench_" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    engine::EngineOptions options;
    options.gameFolder = root / "game";
    options.appFolder = root / "app";
    engine = std::make_unique<engine::Engine>(options);
    Kestrova::SavedData::Init();
    data = engine->application().persistentDataPath;
    FillDataFolder(data);
  }
  ~Game() {
    Kestrova::SavedData::WaitForPendingSaves();
    engine.reset();
    fs::remove_all(root);
  }
  fs::path root, data;
  std::unique_ptr<engine::Engine> engine;
};

// The time the library reports covers both sides and the clean-up between them, so the counter is
// the figure to read. It divides summed times: 3 s of snapshots against 2 s of copies gives 1.5.
void BM_SnapshotCreateAgainstCopy(benchmark::State& state) {
  Game game;
  const fs::path copy = game.root / "copy";
  double ours = 0, peer = 0;
  for (auto _ : state) {
    // Both results of the previous iteration are removed outside the timed calls. The copy needs
    // this, because fs::copy with only the recursive option throws when a target file already
    // exists.
    fs::remove_all(GameSnapshotController::snapshots_folder_path());
    fs::remove_all(copy);
    ours += Seconds([] { GameSnapshotController::CreateSnapshot("bench", SnapshotStorageType::Local); });
    peer += Seconds([&] { fs::copy(game.data, copy, fs::copy_options::recursive); });
  }
  state.counters["ratio"] = ours / peer;
}
BENCHMARK(BM_SnapshotCreateAgainstCopy)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SnapshotLoadAgainstCopy(benchmark::State& state) {
  Game game;
  GameSnapshotController::CreateSnapshot("bench", SnapshotStorageType::Local);
  // The snapshot is made once, before the loop, and each iteration loads that same one. at(0)
  // throws if the list is empty, so the benchmark cannot go on without a snapshot.
  const auto snapshot = GameSnapshotController::GetSnapshots(SnapshotStorageType::Local).Result().at(0);
  const fs::path copy = game.root / "copy";
  double ours = 0, peer = 0;
  for (auto _ : state) {
    ours += Seconds([&] { GameSnapshotController::Load(snapshot); });
    fs::remove_all(copy);
    // The copy reads from the snapshot's own path, not from the data folder, so both sides start
    // from the same stored files.
    peer += Seconds([&] { fs::copy(snapshot->path, copy, fs::copy_options::recursive); });
  }
  state.counters["ratio"] = ours / peer;
}
BENCHMARK(BM_SnapshotLoadAgainstCopy)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
