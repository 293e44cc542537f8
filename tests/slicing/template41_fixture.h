#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/random_source.h"
#include "framework/road_fixture.h"
#include "templates/play/template41.h"
#include "templates/play/template41_layer.h"

// A thrown-object scene: the template on the main camera, one model ("fruit", a ball of radius 0.5
// with a body and a play object of `subtype`), three life icons and the slicing controller.
class Template41Fixture : public RoadTest {
 protected:
  // The game's random source is seeded first, so every run throws the same way.
  void OpenSlicing(int intensity, float gameTime, int lives, int subtype = 0, std::uint64_t seed = 1) {
    engine->random().Seed(seed);
    const std::string fields = R"(, "game_intensity": )" + std::to_string(intensity) + R"(, "game_time": )" +
                               std::to_string(gameTime) + R"(, "lives_left": )" + std::to_string(lives) +
                               R"(, "lives": [{"ref": "life0", "type": "PlayObj"}, {"ref": "life1", "type": "PlayObj"},
                                  {"ref": "life2", "type": "PlayObj"}])";
    std::string scene = SceneJson("Template41", "7", "Map", false, "",
                                  R"(,
        {"name": "fruit", "id": "fruit", "components": [{"type": "SpriteRenderer"}, {"type": "CircleCollider2D", "radius": 0.5},
          {"type": "Rigidbody2D"}, {"type": "Template41PlayObj", "subtype": )" +
                                      std::to_string(subtype) + R"(},
          {"type": "Template41Layer", "rb": {"ref": "fruit", "type": "Rigidbody2D"},
           "playObj": {"ref": "fruit", "type": "Template41PlayObj"}, "coinsValue": 2, "expValue": 1}]},
        {"name": "life0", "id": "life0", "position": [-3, 4, 0], "components": [{"type": "PlayObj"}]},
        {"name": "life1", "id": "life1", "position": [-2, 4, 0], "components": [{"type": "PlayObj"}]},
        {"name": "life2", "id": "life2", "position": [-1, 4, 0], "components": [{"type": "PlayObj"}]},
        {"name": "Slicing", "components": [{"type": "SlicingController"}]})");
    // The template's own fields go after its scene id.
    const std::string key = R"("sceneID": "7")";
    scene.insert(scene.find(key) + key.size(), fields);
    WriteScene("Slicing", scene);
    Open("Slicing");
    GameFrame();
  }

  Vantor::Template41& T() { return static_cast<Vantor::Template41&>(*Vantor::Template::activeInstance); }
  Vantor::Template41Layer& Model() { return *engine::Object::Find("fruit")->GetComponent<Vantor::Template41Layer>(); }
  // Every thrown copy alive now.
  std::vector<Vantor::Template41Layer*> Copies() {
    std::vector<Vantor::Template41Layer*> out;
    for (auto* layer : engine->FindComponentsOfType<Vantor::Template41Layer>())
      if (layer->object().name() != "fruit") out.push_back(layer);
    return out;
  }
  void Finger(bool down, float x = 10, float y = 10) {
    if (down)
      engine->input().SetPointer(0, x, y, true);
    else
      engine->input().ReleasePointer(0);
  }
};
