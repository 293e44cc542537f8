#pragma once

#include <vector>

#include "framework/template.h"
#include "framework/template_kind.h"

namespace Vantor {

// The painting template, on the main camera. So far it carries the list of the tools unlocked in the
// scene, which tools append to when a non-consumable lock is lifted.
class Template40 : public Template, public TemplateKind {
  ENGINE_CLASS(Template40, Template)

 public:
  // The `imgID`s of the tools unlocked in the scene.
  std::vector<int> unlockedToolsList;

  std::vector<int>* UnlockedTools() override { return &unlockedToolsList; }
  bool IsColouring() const override { return true; }
};

}  // namespace Vantor
