// Parse-and-apply time of a realistic configuration of about 100 KB: the game's embedded document
// with its ad locations repeated (new keywords and keys) until the text reaches the size. Run from
// the source folder (or set GAME_SOURCE_DIR).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/app_config.h"
#include "core/config/app_config_data.h"
#include "core/saved_data.h"
#include "engine/engine.h"

namespace {

std::string LargeConfiguration(std::size_t target_bytes) {
  const char* dir = std::getenv("GAME_SOURCE_DIR");
  const std::filesystem::path root = dir != nullptr ? std::filesystem::path(dir) : std::filesystem::current_path();
  std::ifstream in(root / "game/resources/app_config.android.json");
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json document = nlohmann::json::parse(text.str());
  const nlohmann::json locations = document["ads"];
  for (int copy = 1; document.dump(2).size() < target_bytes; ++copy) {
    for (nlohmann::json location : locations) {
      location["keyword"] = location["keyword"].get<std::string>() + "_" + std::to_string(copy);
      location["location_id"] = location["location_id"].get<int>() + 100 * copy;
      for (auto& ad : location["ad"]) ad["key"] = ad["key"].get<std::string>() + "_" + std::to_string(copy);
      document["ads"].push_back(location);
    }
  }
  return document.dump(2);
}

Kestrova::AppConfigData published;

// The records alone.
void BM_ParseConfiguration(benchmark::State& state) {
  const std::string text = LargeConfiguration(100 * 1024);
  for (auto _ : state) {
    Kestrova::AppConfigData data = Kestrova::AppConfigData::Parse(text);
    published = std::move(data);
    benchmark::DoNotOptimize(published.ads.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["document_bytes"] = static_cast<double>(text.size());
  state.counters["locations"] = static_cast<double>(published.ads.size());
}
BENCHMARK(BM_ParseConfiguration)->Unit(benchmark::kMicrosecond);

// What the loader does with a downloaded text: parse, publish, A/B assignment, privacy settings,
// the configuration event and its log lines.
void BM_ParseAndApplyConfiguration(benchmark::State& state) {
  const std::string text = LargeConfiguration(100 * 1024);
  engine::Engine engine;
  Kestrova::SavedData::Init();
  for (auto _ : state) {
    Kestrova::AppConfig::initializing_app_config_data = false;
    if (!Kestrova::AppConfig::InitData(text)) state.SkipWithError("the configuration was not applied");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["document_bytes"] = static_cast<double>(text.size());
  Kestrova::AppConfig::ResetForTests();
  Kestrova::SavedData::ResetForTests();
}
BENCHMARK(BM_ParseAndApplyConfiguration)->Unit(benchmark::kMicrosecond);

}  // namespace
