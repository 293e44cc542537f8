#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "templates/play/template52_tool.h"

namespace Vantor {

// Gives the strands it touches another picture: sprite strands its sprite, mesh strands (cut
// pieces) the material every shaper shares, which the shaper that started last made.
class Template52HairShaper : public Template52Tool {
  ENGINE_CLASS(Template52HairShaper, Template52Tool)

 public:
  static constexpr const char* SPRITES_DEFAULT_PATH = "Sprites/Default";

  std::shared_ptr<engine::Sprite> overrideSprite;
  static std::shared_ptr<engine::Material> overrideMaterial;

  static void Describe(engine::ComponentBuilder<Template52HairShaper>& d) {
    d.Field("overrideSprite", &Template52HairShaper::overrideSprite);
  }
  static void ResetForTests() { overrideMaterial.reset(); }

  void ShapeHair(Template52Layer& strand);

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
