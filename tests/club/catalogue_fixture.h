/*
 * Test code steps the engine on its own thread while the picture server answers on others, and the
 * two meet in a pair of maps under one mutex: request counts and names being held back. Entries
 * carry URLs that point at the server, so a test can hold a picture, step frames until its request
 * is counted, check what is shown meanwhile, then release it and step on. The templates and
 * screens are written as JSON during set-up, before a test body loads them. Teardown frees waiting
 * requests before it stops the server.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "club/catalogue/subscription_game_data.h"
#include "club/catalogue/subscription_game_data_manager.h"
#include "club_scenes_fixture.h"
#include "club_ui_fixture.h"
#include "core/saved_data.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture2d.h"
#include "engine/resources.h"
#include "support/loopback_http_server.h"

// The games catalogue over the club's scenes: a loopback picture server (a 4 × 4 PNG at every
// /img/<name>; a path in `held` answers only once released), entries made from a name, and the
// card, carousel view and page dot templates ("Catalogue/Card", "Catalogue/View", "Catalogue/Dot")
// and the detail screen in both orientations as small data files of the test's own.
class CatalogueTest : public WithClubScenes<ClubUiTest> {
 protected:
  using Entry = std::shared_ptr<Kestrova::Subscription::Catalogue::SubscriptionGameData>;
  using Manager = Kestrova::Subscription::Catalogue::SubscriptionGameDataManager;

  void SetUp() override {
    // The base goes first because the steps below use the inherited engine and game folder.
    WithClubScenes<ClubUiTest>::SetUp();
    Kestrova::SavedData::Init();
    WriteClubScenes();
    WriteCatalogueData();
    server.Routes().Get(R"(/img/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
      const std::string name = request.matches[1];
      {
        // The inner block drops the lock before the wait below: Held takes the same mutex, which
        // is not recursive, so keeping it here would deadlock.
        std::lock_guard lock(mutex_);
        // Counted on arrival, before any wait, so Hits already reports a picture that is still
        // held.
        ++hits_[name];
      }
      while (Held(name)) server.SleepUnlessStopping(std::chrono::milliseconds(5));
      const auto png = Png();
      // The string is built from iterators, not a C string, so zero bytes inside the PNG survive.
      response.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    server.Start();
  }
  void TearDown() override {
    {
      // The handler's wait loop tests only `held`, so the map is emptied before Stop; otherwise a
      // held request would keep looping during shutdown. The lock ends with the block because
      // those handlers need it to see the change.
      std::lock_guard lock(mutex_);
      held.clear();
    }
    server.Stop();
    WithClubScenes<ClubUiTest>::TearDown();
  }
  void StepFrame() override {
    // Engine time advances by a fixed 1/60 s whatever the real time, so 60 calls make one engine
    // second; the sleep below lasts at least a millisecond and is not added to it.
    engine->Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // An entry whose pictures are served here as <name>_card.png and so on; `special` is the special
  // picture's URL as it stands ("*" for a served one).
  Entry Game(const std::string& name, bool comingSoon = false, const std::string& special = "",
             const std::string& video = "https://video.kestrova.example/v.mp4",
             const std::string& store = "https://store.kestrova.example/app", bool isNew = false) {
    // Game("game0") gives /img/game0_card.png, which the server knows as "game0_card.png"; Hits,
    // Hold and Release need that whole name, ending included.
    auto url = [&](const std::string& kind) { return server.Url("/img/" + name + "_" + kind + ".png"); };
    return std::make_shared<Kestrova::Subscription::Catalogue::SubscriptionGameData>(
        name + " popup", name + " popup subtitle", name + " card", name + " card subtitle", name + " description",
        store, isNew, engine::Color(0.9f, 0.8f, 0.7f, 1), engine::Color(0.2f, 0.1f, 0.3f, 1),
        engine::Color(0.5f, 0.6f, 0.7f, 1), url("card"), url("main"), video, url("thumb"), comingSoon, url("promo"),
        special == "*" ? url("special") : special, name + " special description");
  }
  std::vector<Entry> Games(int count, bool comingSoon = false) {
    std::vector<Entry> games;
    for (int i = 0; i < count; ++i)
      games.push_back(Game((comingSoon ? "soon" : "game") + std::to_string(i), comingSoon));
    return games;
  }

  // Steps frames, with real time for the server and the file tasks, until `done` (or 10000 frames,
  // time enough on a loaded machine).
  bool Until(const std::function<bool()>& done) {
    // The condition is tested before each step, so one that already holds costs no frames. It is
    // asked again after the loop, which lets the last frame count but means `done` must stay true
    // when called twice.
    for (int i = 0; i < 10000 && !done(); ++i) StepFrame();
    return done();
  }
  int Hits(const std::string& name) {
    std::lock_guard lock(mutex_);
    // A name not requested yet is inserted with a count of zero, so this writes to the map and
    // needs the lock even for a read.
    return hits_[name];
  }
  void Hold(const std::string& name) {
    std::lock_guard lock(mutex_);
    // Holds do not add up: holding a name twice still takes one Release. It must be set before the
    // request passes the wait loop to have an effect.
    held[name] = true;
  }
  void Release(const std::string& name) {
    std::lock_guard lock(mutex_);
    // A waiting request notices at its next poll, about 5 ms later; erasing a name that is not
    // held does nothing.
    held.erase(name);
  }
  // A new 2 × 2 texture per call, so it differs in size from the 4 × 4 served pictures and in
  // identity from earlier ones.
  static std::shared_ptr<engine::Texture2D> Picture() { return std::make_shared<engine::Texture2D>(2, 2); }

  test_support::LoopbackHttpServer server;

 private:
  bool Held(const std::string& name) {
    std::lock_guard lock(mutex_);
    return held.count(name) > 0;
  }
  static std::vector<std::uint8_t> Png() {
    engine::ColorBuffer pixels(4, 4);
    // One opaque colour for all names, so pictures can be told apart by URL and not by their
    // pixels.
    for (auto& pixel : pixels.pixels) pixel = engine::Color32(200, 80, 40, 255);
    return engine::PngCodec::Encode(pixels, true);
  }

  void WriteCatalogueData() {
    // A ref starts at an object's id and walks down by child names: "card/hero" is the child
    // "hero" of the object with id "card". The play image starts inactive, and a click calls
    // OnButtonClick on the card's root.
    Resource("Catalogue/Card", R"({"name": "Card", "id": "card", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": {"ref": "card"}, "method": "OnButtonClick"}]},
        {"type": "SubscriptionGameButtonView", "heroImage": {"ref": "card/hero", "type": "RawImage"},
         "backgroundImage": {"ref": "card", "type": "Image"}, "labelText": {"ref": "card/label", "type": "Text"},
         "descriptionText": {"ref": "card/description", "type": "Text"}, "buttonImage": {"ref": "card/play", "type": "Image"},
         "newGameIndicator": {"ref": "card/new"}, "button": {"ref": "card", "type": "Button"}}],
       "children": [
        {"name": "hero", "components": [{"type": "RectTransform"}, {"type": "RawImage", "color": [0.5, 0.5, 0.5, 1]}]},
        {"name": "label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "description", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "play", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "new", "components": [{"type": "RectTransform"}]}]})");
    Resource("Catalogue/View", R"({"name": "View", "id": "view", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 200]},
        {"type": "UpcomingSubscriptionGameView", "rootRT": {"ref": "view", "type": "RectTransform"},
         "mainImage": {"ref": "view/picture", "type": "RawImage"}}],
       "children": [{"name": "picture", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]}]})");
    // The transition of 0.1 s spans about six calls of StepFrame.
    Resource("Catalogue/Dot", R"({"name": "Dot", "id": "dot", "components": [{"type": "RectTransform"},
        {"type": "Image"}, {"type": "OnOffPointView", "image": {"ref": "dot", "type": "Image"}, "transitionTime": 0.1}]})");
    // Both orientations get the same JSON, so they differ only in scene name. Nested objects such
    // as "info" have ids of their own, which keeps refs short.
    for (const char* suffix : {"", "_Portrait"})
      WriteScene(std::string("Subscription_Games_Screen") + suffix,
                 R"([{"name": "Games", "id": "screen", "components": [
          {"type": "Canvas"}, {"type": "CanvasGroup"},
          {"type": "SubscriptionGamesScreenManager", "rootCanvas": {"ref": "screen", "type": "Canvas"},
           "allAreaCanvasGroup": {"ref": "screen", "type": "CanvasGroup"},
           "gameContentCanvasGroup": {"ref": "content", "type": "CanvasGroup"},
           "holderRectTransform": {"ref": "holder", "type": "RectTransform"},
           "rightInfoHolderRectTransform": {"ref": "info", "type": "RectTransform"},
           "roundedBackground": {"ref": "holder", "type": "Image"},
           "titleText": {"ref": "info/title", "type": "Text"}, "subtitleText": {"ref": "info/subtitle", "type": "Text"},
           "descriptionText": {"ref": "info/description", "type": "Text"},
           "heroImage": {"ref": "content/hero", "type": "RawImage"},
           "videoThumbnailImage": {"ref": "video/picture", "type": "RawImage"}, "videoThumbnailImageGroup": {"ref": "video"},
           "specialContentImage": {"ref": "special/picture", "type": "RawImage"},
           "specialContentImageGroup": {"ref": "special"}, "specialContentTextGroup": {"ref": "special_text"},
           "specialContentSubtitleText": {"ref": "special_text/subtitle", "type": "Text"},
           "specialContentDescriptionText": {"ref": "special_text/description", "type": "Text"}}],
         "children": [{"name": "holder", "id": "holder", "components": [{"type": "RectTransform"}, {"type": "Image"}],
          "children": [{"name": "content", "id": "content", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}],
           "children": [
            {"name": "hero", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]},
            {"name": "video", "id": "video", "components": [{"type": "RectTransform"}],
             "children": [{"name": "picture", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]}]},
            {"name": "special", "id": "special", "components": [{"type": "RectTransform"}],
             "children": [{"name": "picture", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]}]},
            {"name": "special_text", "id": "special_text", "components": [{"type": "RectTransform"}], "children": [
             {"name": "subtitle", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
             {"name": "description", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
            {"name": "info", "id": "info", "components": [{"type": "RectTransform"}], "children": [
             {"name": "title", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
             {"name": "subtitle", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
             {"name": "description", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]}]}])");
  }
  void Resource(const std::string& name, const std::string& json) {
    game.Write("game/resources/" + name + ".prefab.json", json);
    // Without this, a template loaded earlier could be served from the cache instead of the file
    // just written.
    engine->resources().ClearCache();
  }

  // Guards both maps below, which server threads and the test thread share.
  std::mutex mutex_;
  std::map<std::string, int> hits_;
  // Only the presence of a key counts; the stored value is not read.
  std::map<std::string, bool> held;
};
