// The photo gallery: a photo on a 2048 × 1536 screen (the view rendered at 1024 × 768, the 768 × 768
// square cut, encoded and written; target under 60 ms), and an album of 50 photos of 768 × 768
// loaded into cards against libpng's own decode of the same files in the same run (counter
// "ratio_to_libpng", target at most 1.3).
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "animation/photo_gallery.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"

namespace {

// One step of a linear congruential generator modulo 2^32. The low 8 bits are dropped because they
// repeat in very short cycles (the lowest merely alternates), which a later % would expose. The
// caller owns the state, so one seed gives one sequence.
std::uint32_t Next(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// Folders come first because ofstream does not create them; the temporary stream closes at the end
// of its statement, so the file is complete on return.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A game folder with a scene holding a gallery and a decorated view: a sky-to-grass background and
// 200 round sprites.
struct PhotoScene {
  // Writes the prefab and the scene to disk before the engine is built on them. The name keeps two
  // scenes of one process apart and the process id keeps parallel runs apart; clearing the folder
  // first stops photos left by an earlier run from being loaded.
  PhotoScene(const std::string& templateType, const std::string& name) {
    root = std::filesystem::temp_directory_path() / ("photo_gallery_bench_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    Write(root / "game/resources/Photo/Card.prefab.json", R"({"name": "card", "id": "card",
      "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"},
        {"type": "PhotoGalleryCard", "image": {"ref": "photo", "type": "Image"}}],
      "children": [{"name": "photo", "id": "photo", "components": [{"type": "RectTransform", "sizeDelta": [280, 280]}, {"type": "Image"}]}]})");
    // The template type is spliced between two raw strings into the camera's component list, so it
    // must be text that needs no JSON escaping.
    Write(root / "game/scenes/Photos.scene.json", R"({"objects": [
      {"name": "camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5}, {"type": ")" +
                                                      templateType + R"(", "sceneID": "12"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "strip", "id": "strip", "components": [{"type": "RectTransform", "sizeDelta": [1000, 580]}]}]},
      {"name": "gallery", "components": [{"type": "PhotoGallery", "cont": {"ref": "strip", "type": "RectTransform"},
        "photoCardObj": "Photo/Card"}]}]})");
    engine::EngineOptions options;
    options.gameFolder = root / "game";
    options.appFolder = root / "app";
    options.randomSeed = 1;
    engine = std::make_unique<engine::Engine>(options);
    engine->screen().width = 2048;
    engine->screen().height = 1536;
    engine->scenes().SetBuildList({"Photos"});
  }
  ~PhotoScene() {
    // The engine goes first, since its game and app folders lie under the root removed next.
    engine.reset();
    std::filesystem::remove_all(root);
  }

  // Loads the scene and steps two frames before looking the gallery up. The result is dereferenced
  // unchecked, so the scene must be live by then; the reference is good only as long as the
  // gallery's object.
  PhotoGallery& Open() {
    engine->scenes().LoadScene("Photos");
    engine->Step(1.0f / 60.0f);
    engine->Step(1.0f / 60.0f);
    return *engine->FindComponentOfType<PhotoGallery>();
  }

  // Adds its objects to the running scene, so it is called after Open, and a frame is stepped
  // before a photo is taken.
  void Decorate() {
    auto sky = std::make_shared<engine::Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        sky->SetPixel32(x, y,
                        y < 24 ? engine::Color32(90, 190, 80, 255)
                               : engine::Color32(150, static_cast<std::uint8_t>(180 + y), 255, 255));
    sky->Apply();
    auto bg = engine::Object::Create("bg");
    // At 4.8 pixels per unit the 64 texels span 13.33 units, the full width of a 4:3 view whose
    // orthographic size is 5 (10 × 4 / 3).
    bg->AddComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::Create(sky, engine::Rect(0, 0, 64, 64), engine::Vector2(0.5f, 0.5f), 4.8f);
    auto ball = std::make_shared<engine::Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        // Offsets from the texture's centre in half texels, which keeps the test in whole numbers:
        // x = 63, y = 31 gives 63² + 1² = 3,970, under 4,096 and opaque, while a corner gives
        // 7,938 and is clear.
        const int dx = 2 * x - 63, dy = 2 * y - 63;
        ball->SetPixel32(x, y,
                         engine::Color32(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 180,
                                         static_cast<std::uint8_t>(dx * dx + dy * dy < 64 * 64 ? 255 : 0)));
      }
    ball->Apply();
    auto sprite = engine::Sprite::Create(ball, engine::Rect(0, 0, 64, 64));
    std::uint32_t seed = 7;
    for (int i = 0; i < 200; ++i) {
      auto o = engine::Object::Create("ball");
      // Centres fall in -6.5 to 6.49 across and -5 to 4.99 up, so the balls cover the whole view
      // and some are cut by its edges.
      o->transform().SetPosition(engine::Vector3(static_cast<float>(Next(seed) % 1300) / 100.0f - 6.5f,
                                                 static_cast<float>(Next(seed) % 1000) / 100.0f - 5.0f, 0));
      auto* r = o->AddComponent<engine::SpriteRenderer>();
      r->sprite = sprite;
      r->sortingOrder = 1;
    }
  }

  // Asks the engine for its data path, so it works only while the engine lives. The benchmarks use
  // it both to clear photos away and to plant an album.
  std::filesystem::path PhotosFolder() const {
    return std::filesystem::path(engine->application().persistentDataPath) / "all_photos";
  }

  std::filesystem::path root;
  std::unique_ptr<engine::Engine> engine;
};

void BM_TakePhoto2048x1536(benchmark::State& state) {
  PhotoScene scene("Template49", "take");
  PhotoGallery& gallery = scene.Open();
  scene.Decorate();
  scene.engine->Step(1.0f / 60.0f);
  double worstMs = 0;
  for (auto _ : state) {
    // A clock of its own beside the library's, because the library reports averages and the worst
    // single photo is wanted too.
    const auto start = std::chrono::steady_clock::now();
    gallery.TakePhoto();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    worstMs = std::max(worstMs, ms);
    state.PauseTiming();
    // Each photo must start from an empty gallery and folder, or later iterations would carry the
    // earlier cards and files. The card objects are removed before the list is cleared because
    // they are reached through its handles.
    for (const auto& card : gallery.photos)
      if (card.get()) engine::RemoveImmediate(&card->object());
    gallery.photos.clear();
    std::filesystem::remove_all(scene.PhotosFolder());
    state.ResumeTiming();
  }
  state.counters["worst_ms"] = worstMs;
}
// A fixed count makes worst_ms the worst of 20 photos on every machine, not of a number the
// library picks.
BENCHMARK(BM_TakePhoto2048x1536)->Unit(benchmark::kMillisecond)->Iterations(20);

// libpng's simplified reader: every file decoded to RGBA pixels of its own, held together as an
// album holds them.
double LibpngDecodeSeconds(const std::vector<std::filesystem::path>& files, benchmark::State& state) {
  const auto start = std::chrono::steady_clock::now();
  // Declared after the clock starts, so its allocations are timed; the return value is computed
  // before it is destroyed, so freeing the pixels is not.
  std::vector<std::vector<std::uint8_t>> album;
  for (const auto& file : files) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<std::uint8_t>& pixels = album.emplace_back();
    bool ok = png_image_begin_read_from_file(&image, file.c_str()) != 0;
    if (ok) {
      // The format is set between the two calls because PNG_IMAGE_SIZE depends on it: a 768 × 768
      // photo needs 768 × 768 × 4 = 2,359,296 bytes. The stride of 0 passed below means rows
      // packed without gaps.
      image.format = PNG_FORMAT_RGBA;
      pixels.resize(PNG_IMAGE_SIZE(image));
      ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    }
    if (!ok) {
      state.SkipWithError("libpng could not read a photo");
      break;
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LoadAlbumOf50(benchmark::State& state) {
  // 50 photos of a decorated view, as TakePhoto writes them, in five scene folders.
  std::vector<std::uint8_t> png;
  {
    // Scoped so that this engine and its folder are gone before the album's engine is built; only
    // the encoded bytes outlive it.
    PhotoScene maker("Template49", "maker");
    PhotoGallery& g = maker.Open();
    maker.Decorate();
    maker.engine->Step(1.0f / 60.0f);
    g.TakePhoto();
    png = static_cast<const engine::Texture2D&>(*g.photos.back()->image->sprite->texture()).EncodeToPNG();
  }
  PhotoScene scene("Template53", "album");
  {
    for (int i = 0; i < 50; ++i) {
      // Photo 7 goes to folder 12 as photo_7.png; folders 10 to 14 get ten files each.
      const auto file = scene.PhotosFolder() / std::to_string(10 + i % 5) / ("photo_" + std::to_string(i) + ".png");
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    }
  }
  // Directory order is unspecified, which does no harm here: libpng decodes every file and only
  // the total time counts.
  std::vector<std::filesystem::path> files;
  for (const auto& folder : std::filesystem::directory_iterator(scene.PhotosFolder()))
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) files.push_back(file.path());
  PhotoGallery& gallery = scene.Open();

  double ours = 0;
  double peer = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    gallery.LoadPhotos();
    ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    // Checked every iteration, so it also requires a repeated load to replace the cards: appending
    // would give 100 the second time.
    if (gallery.photos.size() != 50) state.SkipWithError("the album did not load 50 photos");
    // Runs with the timer paused, right after our load of the same files, so that both sums meet
    // the same machine conditions and the benchmark's own time covers the gallery alone.
    peer += LibpngDecodeSeconds(files, state);

    state.ResumeTiming();
  }
  state.counters["ratio_to_libpng"] = peer > 0 ? ours / peer : 0;
}
BENCHMARK(BM_LoadAlbumOf50)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
