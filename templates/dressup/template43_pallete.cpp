/*
 * Turns a release over the palette picture into the scene's fill colour. OnCreate finds the
 * indicator and prepares a readable texture; the release reads the pixel under the pointer, stores
 * an opaque one in Template43::fillColor, where the layers' fills read it, and passes it to the
 * indicator if there is one.
 */
#include "templates/dressup/template43_pallete.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/render/texture2d.h"
#include "templates/dressup/color_indicator.h"
#include "templates/dressup/sprite_pixel_picker.h"
#include "templates/dressup/template43.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template43Pallete);

void Template43Pallete::OnCreate() {
  if (auto* indicator = engine::Engine::Current().FindComponentOfType<ColorIndicator>())
    colorIndicator = indicator->HandleAs<ColorIndicator>();
  auto* renderer = object().GetComponent<engine::SpriteRenderer>();
  if (!renderer) return;
  spriteRenderer = renderer->HandleAs<engine::SpriteRenderer>();
  SpritePixelPicker::UseReadableCopy(*renderer);
}

bool Template43Pallete::GetSpritePixelColorUnderMousePointer() {
  engine::SpriteRenderer* renderer = spriteRenderer.get();
  if (!renderer || !renderer->sprite) return false;
  // The cast gives null for a texture that is not a Texture2D, which then counts as a miss.
  auto texture = std::dynamic_pointer_cast<engine::Texture2D>(renderer->sprite->texture());
  int x = 0, y = 0;
  if (!texture || !SpritePixelPicker::PixelUnderPointer(*renderer, x, y)) return false;
  const engine::Color pixel = texture->GetPixel(x, y);
  // Only a fully opaque pixel is a colour of the palette; its soft edges are not.
  if (pixel.a == 1.0f) {
    Template43::fillColor = engine::Color(pixel.r, pixel.g, pixel.b, 1);
    if (auto* indicator = colorIndicator.get()) indicator->SetIndicatorColor(Template43::fillColor, false);
  }
  return true;
}

}  // namespace Vantor
