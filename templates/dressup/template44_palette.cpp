/*
 * Turns a pointer release over the palette picture into a brush colour. Creation caches the sprite
 * renderer and asks for a readable copy of its picture, the first frame gathers the indicator and
 * the painting layers, and after that each frame polls for the release of button 0. A release on
 * the picture reads one texture pixel and hands its colour to the indicator and the layers.
 */
#include "templates/dressup/template44_palette.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render/texture2d.h"
#include "templates/dressup/color_indicator.h"
#include "templates/dressup/sprite_pixel_picker.h"
#include "templates/dressup/template44_layer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template44Palette);

void Template44Palette::OnCreate() {
  auto* renderer = object().GetComponent<engine::SpriteRenderer>();
  // With no SpriteRenderer the handle stays empty, and both the pick and the ray test then return
  // false.
  if (!renderer) return;
  spriteRenderer = renderer->HandleAs<engine::SpriteRenderer>();
  SpritePixelPicker::UseReadableCopy(*renderer);
}

void Template44Palette::OnFirstFrame() {
  // Found here rather than at creation, so that the scene's order of objects does not matter.
  auto& e = engine::Engine::Current();
  if (auto* indicator = e.FindComponentOfType<ColorIndicator>()) colorIndicator = indicator->HandleAs<ColorIndicator>();
  layers.clear();
  for (auto* layer : e.FindComponentsOfType<Template44Layer>()) layers.push_back(layer->HandleAs<Template44Layer>());
}

void Template44Palette::OnFrame() {
  if (engine::Engine::Current().input().GetMouseButtonUp(0)) GetSpritePixelColorUnderMousePointer();
}

bool Template44Palette::IntersectsSprite(const Ray& ray, engine::Vector3& hit) const {
  const engine::SpriteRenderer* renderer = spriteRenderer.get();
  return renderer && SpritePixelPicker::IntersectsPlane(renderer->transform(), ray.origin, ray.direction, hit);
}

bool Template44Palette::GetSpritePixelColorUnderMousePointer() {
  engine::SpriteRenderer* renderer = spriteRenderer.get();
  if (!renderer || !renderer->sprite) return false;
  auto texture = std::dynamic_pointer_cast<engine::Texture2D>(renderer->sprite->texture());
  int x = 0, y = 0;
  if (!texture || !SpritePixelPicker::PixelUnderPointer(*renderer, x, y)) return false;
  const engine::Color pixel = texture->GetPixel(x, y);
  // Alpha must exceed 0.9, so a blended edge pixel, at 0.5 say, leaves the current colour
  // standing.
  if (pixel.a > 0.9f) {
    if (auto* indicator = colorIndicator.get()) indicator->SetIndicatorColor(pixel, false);
    for (const auto& layer : layers)
      if (auto* l = layer.get()) {
        // Leaving magic mode is part of the pick. The layer's own brushOpacity replaces the
        // pixel's alpha, so picking at alpha 0.95 does not change how opaque the strokes are.
        l->isMagic = false;
        l->SetColor(engine::Color(pixel.r, pixel.g, pixel.b, l->brushOpacity));
      }
  }
  return true;
}

}  // namespace Vantor
