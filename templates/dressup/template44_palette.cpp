#include "templates/dressup/template44_palette.h"

#include <cmath>

#include "animation/readable_texture.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"
#include "framework/vantor_input.h"
#include "templates/dressup/color_indicator.h"
#include "templates/dressup/template44_layer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template44Palette);

void Template44Palette::OnCreate() {
  auto* renderer = object().GetComponent<engine::SpriteRenderer>();
  if (!renderer) return;
  spriteRenderer = renderer->HandleAs<engine::SpriteRenderer>();
  if (!renderer->sprite) return;
  auto copy = External::ReadableTexture::MakeTextureReadable(renderer->sprite->texture());
  if (!copy) return;
  renderer->sprite = engine::Sprite::Create(
      copy, engine::Rect(0, 0, static_cast<float>(copy->width()), static_cast<float>(copy->height())),
      engine::Vector2(0.5f, 0.5f), renderer->sprite->pixelsPerUnit());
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
  if (!renderer) return false;
  const engine::Transform& t = renderer->transform();
  const engine::Vector3 normal = t.forward();
  const float facing = engine::Vector3::Dot(normal, ray.direction);
  if (std::abs(facing) < 1e-6f) return false;
  const float distance = engine::Vector3::Dot(t.position() - ray.origin, normal) / facing;
  if (distance < 0) return false;
  hit = ray.origin + ray.direction * distance;
  return true;
}

bool Template44Palette::GetSpritePixelColorUnderMousePointer() {
  engine::Camera* camera = engine::Camera::main();
  engine::SpriteRenderer* renderer = spriteRenderer.get();
  if (!camera || !renderer || !renderer->sprite) return false;
  const engine::Vector3 screen = VantorInput::Position();
  const engine::Vector3 viewport = camera->ScreenToViewportPoint(engine::Vector3(screen.x, screen.y, 0));
  if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return false;
  const Ray ray{camera->ViewportToWorldPoint(engine::Vector3(viewport.x, viewport.y, camera->nearClipPlane)),
                camera->transform().forward()};
  engine::Vector3 hit;
  if (!IntersectsSprite(ray, hit)) return false;

  const engine::Sprite& sprite = *renderer->sprite;
  auto texture = std::dynamic_pointer_cast<engine::Texture2D>(sprite.texture());
  if (!texture) return false;
  const engine::Vector3 local = renderer->transform().InverseTransformPoint(hit);
  const int x = static_cast<int>(local.x * sprite.pixelsPerUnit() + static_cast<float>(texture->width()) / 2);
  const int y = static_cast<int>(local.y * sprite.pixelsPerUnit() + static_cast<float>(texture->height()) / 2);
  const engine::Rect& rect = sprite.rect();
  if (x < 0 || y < 0 || x < rect.x || x >= static_cast<int>(std::floor(rect.xMax())) || y < rect.y ||
      y >= static_cast<int>(std::floor(rect.yMax())))
    return false;
  const engine::Color pixel = texture->GetPixel(x, y);
  if (pixel.a > 0.9f) {
    if (auto* indicator = colorIndicator.get()) indicator->SetIndicatorColor(pixel, false);
    for (const auto& layer : layers)
      if (auto* l = layer.get()) {
        l->isMagic = false;
        l->SetColor(engine::Color(pixel.r, pixel.g, pixel.b, l->brushOpacity));
      }
  }
  return true;
}

}  // namespace Vantor
