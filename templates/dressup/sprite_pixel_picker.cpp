/*
 * Turns the pointer's position into a texture pixel: from screen to viewport, from there to a
 * point on the camera's near plane, then along the camera's forward direction to the sprite's
 * plane. PixelUnderPointer takes this path with IntersectsPlane as its helper, and UseReadableCopy
 * swaps in a sprite whose centred pivot suits the same pixel arithmetic. Nothing is kept between
 * calls.
 */
#include "templates/dressup/sprite_pixel_picker.h"

#include <cmath>

#include "animation/readable_texture.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "framework/vantor_input.h"

namespace Vantor {

bool SpritePixelPicker::IntersectsPlane(const engine::Transform& plane, const engine::Vector3& origin,
                                        const engine::Vector3& direction, engine::Vector3& hit) {
  const engine::Vector3 normal = plane.forward();
  const float facing = engine::Vector3::Dot(normal, direction);
  // For a ray almost parallel to the plane the dot product is near zero, and dividing by it below
  // would give a huge or infinite distance.
  if (std::abs(facing) < 1e-6f) return false;
  const float distance = engine::Vector3::Dot(plane.position() - origin, normal) / facing;
  if (distance < 0) return false;
  hit = origin + direction * distance;
  return true;
}

bool SpritePixelPicker::PixelUnderPointer(const engine::SpriteRenderer& renderer, int& x, int& y) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !renderer.sprite || !renderer.sprite->texture()) return false;
  const engine::Vector3 screen = VantorInput::Position();
  const engine::Vector3 viewport = camera->ScreenToViewportPoint(engine::Vector3(screen.x, screen.y, 0));
  if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return false;
  const engine::Vector3 origin =
      camera->ViewportToWorldPoint(engine::Vector3(viewport.x, viewport.y, camera->nearClipPlane));
  engine::Vector3 hit;
  if (!IntersectsPlane(renderer.transform(), origin, camera->transform().forward(), hit)) return false;

  const engine::Sprite& sprite = *renderer.sprite;
  const engine::Texture& texture = *sprite.texture();
  const engine::Vector3 local = renderer.transform().InverseTransformPoint(hit);
  // Local zero is taken as the middle of the texture, so half its size is added: at 100 pixels per
  // unit and a width of 200, local x 0.5 gives pixel 150.
  x = static_cast<int>(local.x * sprite.pixelsPerUnit() + static_cast<float>(texture.width()) / 2);
  y = static_cast<int>(local.y * sprite.pixelsPerUnit() + static_cast<float>(texture.height()) / 2);
  const engine::Rect& rect = sprite.rect();
  // The upper bounds are exclusive, so a rectangle from 0 to 200 ends at pixel 199. x and y have
  // been written even when this returns false.
  return x >= 0 && y >= 0 && x >= rect.x && x < static_cast<int>(std::floor(rect.xMax())) && y >= rect.y &&
         y < static_cast<int>(std::floor(rect.yMax()));
}

std::shared_ptr<engine::Texture2D> SpritePixelPicker::UseReadableCopy(engine::SpriteRenderer& renderer) {
  if (!renderer.sprite) return nullptr;
  auto copy = External::ReadableTexture::MakeTextureReadable(renderer.sprite->texture());
  if (!copy) return nullptr;
  // The old sprite's pixels per unit are read as an argument, before the assignment replaces that
  // sprite.
  renderer.sprite = engine::Sprite::Create(
      copy, engine::Rect(0, 0, static_cast<float>(copy->width()), static_cast<float>(copy->height())),
      engine::Vector2(0.5f, 0.5f), renderer.sprite->pixelsPerUnit());
  return copy;
}

}  // namespace Vantor
