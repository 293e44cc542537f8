#pragma once

#include "framework/template.h"
#include "framework/template_kind.h"

namespace Vantor {

// The tap template. Its presence in a scene turns multi-touch input on.
class Template21 : public Template, public TemplateKind {
  ENGINE_CLASS(Template21, Template)

 public:
  bool TakesMultiTouch() const override { return true; }
};

}  // namespace Vantor
