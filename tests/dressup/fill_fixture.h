#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dressup_fixture.h"
#include "engine/math/color32.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/random_source.h"
#include "engine/render/color_bytes.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "templates/dressup/template43.h"
#include "templates/dressup/template43_layer.h"

// The dress-up fixture with fill colouring pictures: a picture is a texture of the test's own pixels,
// centred at a world point, with a box collider over it (or a larger one) and a fill layer.
class FillTest : public DressupTest {
 public:
  using Color = engine::Color;
  using Color32 = engine::Color32;
  using Pixels = std::function<Color32(int x, int y)>;

  static constexpr Color32 kWhite{255, 255, 255, 255};
  static constexpr Color32 kInk{20, 20, 20, 255};

 protected:
  static std::shared_ptr<engine::Texture2D> Texture(int w, int h, const Pixels& pixels) {
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) texture->SetPixel32(x, y, pixels(x, y));
    texture->Apply();
    return texture;
  }

  Vantor::Template43Layer& Picture(const std::string& name, int w, int h, engine::Vector3 at, const Pixels& pixels,
                                   float pixelsPerUnit = 100, float colliderScale = 1) {
    auto o = engine::Object::Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::Create(Texture(w, h, pixels), engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                               engine::Vector2(0.5f, 0.5f), pixelsPerUnit);
    o->AddComponent<engine::BoxCollider2D>()->SetSize(
        engine::Vector2(static_cast<float>(w) / pixelsPerUnit, static_cast<float>(h) / pixelsPerUnit) * colliderScale);
    return *o->AddComponent<Vantor::Template43Layer>();
  }

  // The world point at the centre of a pixel of an unscaled picture.
  static engine::Vector3 WorldOf(const Vantor::Template43Layer& layer, int px, int py) {
    const float ppu = layer.spriteRenderer->sprite->pixelsPerUnit();
    const engine::Vector3 at = layer.transform().position();
    return engine::Vector3(at.x + (static_cast<float>(px) + 0.5f - static_cast<float>(layer.data.width) / 2) / ppu,
                           at.y + (static_cast<float>(py) + 0.5f - static_cast<float>(layer.data.height) / 2) / ppu, 0);
  }

  // A tap (press and release) on a pixel of a picture.
  void Tap(const Vantor::Template43Layer& layer, int px, int py) { TapAt(WorldOf(layer, px, py)); }
  void TapAt(engine::Vector3 world) {
    Finger(world, true);
    Step();
    Finger(world, false);
    Step();
  }

  static Color32 Shown(const Vantor::Template43Layer& layer, int x, int y) { return layer.texture->GetPixel32(x, y); }
  static int CountShown(const Vantor::Template43Layer& layer, Color32 c) {
    int n = 0;
    for (const auto& p : layer.texture->texels().pixels) n += p == c;
    return n;
  }

  // The fill as written down, on float colours and a growing first-in first-out queue of points,
  // drawing from its own random source; gives the picture's bytes after it.
  struct ReferenceFill {
    int w, h;
    std::vector<Color> data;
    int filled = 0;

    ReferenceFill(const engine::Texture2D& picture) : w(picture.width()), h(picture.height()) {
      for (const auto& p : picture.texels().pixels) data.push_back(engine::ToColor(p));
    }

    void Fill(int x0, int y0, Color target, int reach, engine::RandomSource& random) {
      struct P {
        int x, y;
      };
      std::deque<P> queue{{x0, y0}};
      auto passes = [&](int x, int y) {
        if (x < 0 || x >= w || y < 0 || y >= h) return false;
        const Color& c = data[static_cast<std::size_t>(x + y * w)];
        return c != target && (c.r > 0.2f || c.g > 0.2f || c.b > 0.2f);
      };
      while (!queue.empty()) {
        const P p = queue.front();
        queue.pop_front();
        if (queue.size() > static_cast<std::size_t>(w * h)) return;
        Color& c = data[static_cast<std::size_t>(p.x + p.y * w)];
        if (c == target) continue;
        c = target;
        ++filled;
        const int a = random.Range(-reach, reach), b = random.Range(-reach, reach);
        const int cc = random.Range(-reach, reach), d = random.Range(-reach, reach);
        for (P n : {P{p.x + 1, p.y}, P{p.x - 1, p.y}, P{p.x, p.y + 1}, P{p.x, p.y - 1}, P{p.x + a, p.y + b},
                    P{p.x + cc, p.y}, P{p.x, p.y + d}})
          if (passes(n.x, n.y)) queue.push_back(n);
      }
    }

    std::vector<Color32> Bytes() const {
      std::vector<Color32> out;
      for (const auto& c : data) out.push_back(engine::ToColor32(c));
      return out;
    }
  };
};
