#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "framework/audio_player.h"
#include "framework/audio_player_sounds.h"
#include "framework/coin_system.h"
#include "framework/game_manager.h"
#include "framework/level_up_system.h"
#include "framework/play_obj.h"
#include "framework/template.h"
#include "framework/tool_fixture.h"
#include "support/scripted_ad_service.h"

// A template scene in miniature: the main camera "camera" (tool fixture: 1024 × 768, 1/60 s frames,
// the pointer system) to carry the template, play objects by name, the default sounds with a cheer of
// their own, a coin counter and a level bar that record where their coins and stars start, every
// engine log line, and, when asked, ads served by the tests' scripted connector.
class TemplateTest : public ToolTest {
 protected:
  using Event = Vantor::PlayObj::Event;

  void SetUp() override {
    ToolTest::SetUp();
    CopyShipped("resources/Sounds");
    CopyShipped("resources/DefaultSounds.asset.json");
    allLogId = engine->log().AddListener(
        [this](engine::LogType, const std::string& message, const std::string&) { lines.push_back(message); });

    auto bank = engine::Object::Create("default_sounds");
    cheer = engine::AudioClip::Create("cheer", 0.5f);
    bank->AddComponent<Vantor::AudioPlayerSounds>()->vantorCheering = cheer;

    auto bar = engine::Object::Create("coins");
    bar->transform().SetPosition(engine::Vector3(-1, 3.5f, 0));
    auto land = engine::Object::Create("coin_icon", bar.get());
    land->transform().SetLocalPosition(engine::Vector3(-0.5f, 0, 0));
    coins = bar->AddComponent<Vantor::CoinSystem>();
    coins->coinPos = land;
    coins->coinPrefab = std::make_shared<engine::Prefab>("coin", "", nlohmann::json{{"name", "coin"}});
    coins->SetCoins(0);

    auto levelBar = engine::Object::Create("levels");
    levelBar->transform().SetPosition(engine::Vector3(1, 3.5f, 0));
    levels = levelBar->AddComponent<Vantor::LevelUpSystem>();
    levels->expPrefab = std::make_shared<engine::Prefab>("star", "", nlohmann::json{{"name", "star"}});
  }

  // A square opaque sprite `units` wide (100 pixels a unit).
  static std::shared_ptr<engine::Sprite> Square(float units) {
    const int px = static_cast<int>(units * 100);
    auto texture = std::make_shared<engine::Texture2D>(px, px);
    for (int y = 0; y < px; ++y)
      for (int x = 0; x < px; ++x) texture->SetPixel(x, y, engine::Color(1, 1, 1, 1));
    texture->Apply();
    return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(px), static_cast<float>(px)));
  }

  // The template on the main camera, configured before its first frame.
  template <class T>
  T& MakeTemplate() {
    return *camera->object().AddComponent<T>();
  }

  // A play object with a box collider (size 1) at a world point.
  Vantor::PlayObj& Obj(const std::string& name, engine::Vector3 at = engine::Vector3(0, 0, 0)) {
    return *Item(name, at).GetComponent<Vantor::PlayObj>();
  }

  // A tap of a finger on the object's position: down for a frame, then up.
  void Tap(const Vantor::PlayObj& obj) {
    const engine::Vector3 at = obj.transform().position();
    Finger(at, true);
    Step();
    Finger(at, false);
    Step();
  }

  // Frames until the predicate holds (at most `limit`); whether it did.
  template <class Pred>
  bool StepUntil(Pred done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }

  // A game manager with coins and levels on, which plays the template's soundtracks.
  Vantor::GameManager& Manager() {
    auto o = engine::Object::Create("GameManager");
    o->SetActive(false);
    auto* manager = o->AddComponent<Vantor::GameManager>();
    manager->coinsEnabled = true;
    manager->levelUpEnabled = true;
    o->SetActive(true);
    return *manager;
  }

  // Ads on: one scripted connector serves every location; its ads stay open `framesOpen` steps.
  std::shared_ptr<test_support::ScriptedAdService> AdsOn(int framesOpen = 3) {
    auto hook = test_support::ScriptedAds::Enable();
    hook->frames_open = framesOpen;
    return hook;
  }

  // The start points of the coins (stars) sent to the counter (level bar), oldest first.
  std::vector<engine::Vector3> CoinStarts() const { return Starts(coins->object(), "coin(Clone)"); }
  std::vector<engine::Vector3> StarStarts() const { return Starts(levels->object(), "star(Clone)"); }

  bool Logged(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }

  // Audio sources playing the clip.
  int Playing(const std::shared_ptr<engine::AudioClip>& clip) {
    int n = 0;
    for (auto* source : engine->FindComponentsOfType<engine::AudioSource>())
      n += source->clip == clip && source->isPlaying();
    return n;
  }

  Vantor::CoinSystem* coins = nullptr;
  Vantor::LevelUpSystem* levels = nullptr;
  std::shared_ptr<engine::AudioClip> cheer;
  std::vector<std::string> lines;
  int allLogId = 0;

 private:
  static std::vector<engine::Vector3> Starts(const engine::Object& sink, const std::string& name) {
    std::vector<engine::Vector3> at;
    for (const auto& child : sink.children())
      if (child->name() == name) at.push_back(child->transform().position());
    return at;
  }
};
