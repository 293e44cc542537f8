#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

// Fills its object's sprite partly, like a progress bar: a material of the shader "Masked/Mask"
// receives `fill` (0 to 1) as "_Fill" every frame while masking is on. The scripted animation
// controller writes the summed mask value of the object's animations through SetRect.
class MaskedObject : public engine::Component {
  ENGINE_CLASS(MaskedObject, engine::Component)

 public:
  // The masking material; one of "Masked/Mask" is made at the first frame when none is given.
  std::shared_ptr<engine::Material> maskedMaterial;
  // The value written to "_Fill".
  float fill = 0;

  // Takes the sprite renderer if not taken yet and turns masking on.
  void SetMask();
  // Sets the fill, when the object has a sprite renderer.
  void SetRect(float value);
  // Turns writing the fill on or off.
  void SetMaskingActive(bool active) { m_maskActive = active; }

  bool maskActive() const { return m_maskActive; }
  bool transformActive() const { return m_transformActive; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Handle<engine::SpriteRenderer> m_spriteRenderer;
  bool m_maskActive = false;
  bool m_transformActive = false;
};
