/*
 * The set-up restricts the sprite to the inside of masks, builds an opaque mask from the sprite's
 * texture size on the first call, and on later calls only sizes and places that mask again.
 */
#include "animation/custom_slide_in_masked.h"

#include <vector>

#include "engine/component_registry.h"
#include "engine/math/color32.h"
#include "engine/math/rect.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"

ENGINE_REGISTER_COMPONENT(CustomSlideInMasked);

void CustomSlideInMasked::SetUpMask() {
  auto* sprite = object().GetComponent<engine::SpriteRenderer>();
  if (!sprite) return;
  sprite->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
  if (!sprite->sprite || !sprite->sprite->texture()) return;

  if (!m_maskObject) {
    const auto& source = *sprite->sprite;
    const int w = source.texture()->width(), h = source.texture()->height();
    // Opaque texels: the whole rectangle counts as inside the mask.
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    texture->SetPixels32(std::vector<engine::Color32>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                                      engine::Color32(255, 255, 255, 255)));
    texture->Apply();
    // With the source's pixels per unit the mask matches the texture in world size: 200 by 100
    // texels at 100 per unit give 2 by 1 units at scale 1.
    auto maskSprite = engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                             engine::Vector2(0.5f, 0.5f), source.pixelsPerUnit());
    m_maskObject = engine::Object::Create("mask_" + object().name());
    auto* maskRenderer = m_maskObject->AddComponent<engine::SpriteRenderer>();
    maskRenderer->sprite = maskSprite;
    maskRenderer->color = engine::Color(1, 1, 1, 0);  // never seen
    m_maskObject->AddComponent<engine::SpriteMask>()->sprite = maskSprite;
  }
  engine::Transform& t = m_maskObject->transform();
  const engine::Vector3 s = transform().localScale();
  // An object scale of 2 by 3 with a mask size of 1 by 0.5 gives 2 by 1.5.
  t.SetLocalScale(engine::Vector3(s.x * maskSize.x, s.y * maskSize.y, 0));
  // The slide adds its anchor after this call, so the mask stays where the object stood before.
  t.SetPosition(transform().position());
}
