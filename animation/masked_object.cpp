/*
 * Drives the fill of a sprite's masking material. OnCreate finds the renderer, OnFirstFrame gives
 * it the material and turns masking on, SetRect stores a value and OnFrame passes it to the
 * material, so a new fill reaches the material only with the next frame step.
 */
#include "animation/masked_object.h"

#include "animation/masked_mask_shader.h"
#include "engine/component_registry.h"
#include "engine/object.h"

ENGINE_REGISTER_COMPONENT(MaskedObject);

void MaskedObject::OnCreate() {
  auto* sprite = object().GetComponent<engine::SpriteRenderer>();
  if (!sprite) {
    // Without a renderer m_transformActive also stays false, so SetRect ignores its values.
    SetEnabled(false);
    return;
  }
  m_spriteRenderer = sprite->HandleAs<engine::SpriteRenderer>();
  m_transformActive = true;
}

void MaskedObject::OnFirstFrame() {
  // A material set beforehand is kept; if several objects share one, the fill written last applies
  // to them all.
  if (!maskedMaterial) {
    MaskedMaskShader::EnsureRegistered();
    maskedMaterial = std::make_shared<engine::Material>(MaskedMaskShader::kName);
    maskedMaterial->SetRenderQueue(3000);
    maskedMaterial->SetColor(engine::Color(1, 1, 1, 1));
  }
  if (auto* sprite = m_spriteRenderer.get()) sprite->SetMaterial(maskedMaterial);
  SetMask();
}

void MaskedObject::SetMask() {
  if (!m_spriteRenderer)
    if (auto* sprite = object().GetComponent<engine::SpriteRenderer>())
      m_spriteRenderer = sprite->HandleAs<engine::SpriteRenderer>();
  m_maskActive = true;
}

void MaskedObject::SetRect(float value) {
  if (m_transformActive) fill = value;
}

void MaskedObject::OnFrame() {
  if (!m_maskActive) return;
  // The renderer's masking material, given at the first frame; never the shared standard material,
  // which every other sprite draws with.
  if (m_spriteRenderer && maskedMaterial) maskedMaterial->SetFloat(MaskedMaskShader::kFill, fill);
}
