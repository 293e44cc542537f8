#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dressup_fixture.h"
#include "engine/math/color32.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "templates/dressup/template44.h"
#include "templates/dressup/template44_layer.h"
#include "templates/dressup/template44_tool.h"

// The dress-up fixture with brush colouring pictures: a picture is a texture of the test's own
// pixels shown at 100 pixels per unit, with a box collider over it and a painting layer.
class BrushTest : public DressupTest {
 protected:
  using Color32 = engine::Color32;

 public:
  using Pixels = std::function<Color32(int x, int y)>;

 protected:
  static Pixels Opaque(Color32 c = {255, 255, 255, 255}) {
    return [c](int, int) { return c; };
  }

  // A w × h picture centred at `at`; `configure` sets the layer's scene data before its first frame.
  Vantor::Template44Layer& Picture(const std::string& name, int w, int h, engine::Vector3 at, const Pixels& pixels,
                                   const std::function<void(Vantor::Template44Layer&)>& configure = {},
                                   float pixelsPerUnit = 100) {
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) texture->SetPixel32(x, y, pixels(x, y));
    texture->Apply();
    auto o = engine::Object::Create(name);
    o->transform().SetPosition(at);
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                              engine::Vector2(0.5f, 0.5f), pixelsPerUnit);
    o->AddComponent<engine::BoxCollider2D>()->SetSize(
        engine::Vector2(static_cast<float>(w) / pixelsPerUnit, static_cast<float>(h) / pixelsPerUnit));
    o->AddComponent<Vantor::PlayObj>();
    auto* layer = o->AddComponent<Vantor::Template44Layer>();
    if (configure) configure(*layer);
    return *layer;
  }

  // The world point of a pixel of a picture at scale 1 and 100 pixels per unit.
  static engine::Vector3 WorldOf(const Vantor::Template44Layer& layer, float px, float py) {
    const engine::Vector3 at = layer.transform().position();
    return engine::Vector3(at.x + (px - layer.drawable_sprite_rect_size.x / 2) / 100,
                           at.y + (py - layer.drawable_sprite_rect_size.y / 2) / 100, 0);
  }

  static Color32 Shown(const Vantor::Template44Layer& layer, int x, int y) {
    return layer.drawableTexture->GetPixel32(x, y);
  }

  // A crayon at `at` with its tip (a circle collider of `radius`) on the crayon itself.
  Vantor::Template44Tool& Crayon(const std::string& name, engine::Vector3 at, const std::string& color,
                                 float radius = 0.2f) {
    auto o = engine::Object::Create(name);
    o->transform().SetPosition(at);
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    auto texture = std::make_shared<engine::Texture2D>(20, 60);
    renderer->sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 20, 60));
    o->AddComponent<Vantor::PlayObj>();
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
    auto* tool = o->AddComponent<Vantor::Template44Tool>();
    tool->toolColor = color;
    return *tool;
  }

  // The template on the main camera with its buttons.
  Vantor::Template44& Scene(bool clickToComplete = false, const std::string& sceneID = "44") {
    for (const char* name : {"btn_next", "btn_clear", "btn_take_photo", "btn_back"}) {
      auto o = engine::Object::Create(name);
      o->AddComponent<Vantor::PlayObj>();
    }
    engine::Object::Find("btn_clear")->transform().SetPosition(engine::Vector3(-6, -3, 0));
    engine::Object::Find("btn_take_photo")->transform().SetPosition(engine::Vector3(-6, 3, 0));
    engine::Object::Find("btn_next")->transform().SetPosition(engine::Vector3(6, -3, 0));
    auto* t = camera->object().AddComponent<Vantor::Template44>();
    t->clickToComplete = clickToComplete;
    t->sceneID = sceneID;
    return *t;
  }
};
