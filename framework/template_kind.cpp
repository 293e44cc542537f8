/*
 * Finds out what a template answers to the framework's questions and locates map templates through
 * those answers.
 */
#include "framework/template_kind.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "framework/template.h"

namespace Vantor {

// A cast across to a sibling base: null for a null pointer or a class that does not derive from
// TemplateKind.
const TemplateKind* TemplateKind::Of(const Template* t) { return dynamic_cast<const TemplateKind*>(t); }

TemplateKind* TemplateKind::Of(Template* t) { return dynamic_cast<TemplateKind*>(t); }

Template* TemplateKind::MapOn(const engine::Object& object) {
  for (Template* t : object.GetComponents<Template>())
    if (const TemplateKind* kind = Of(t); kind && kind->IsMap()) return t;
  // Also reached when templates exist but none is a map.
  return nullptr;
}

Template* TemplateKind::MapInScene() {
  for (Template* t : engine::Engine::Current().FindComponentsOfType<Template>())
    if (const TemplateKind* kind = Of(t); kind && kind->IsMap()) return t;
  return nullptr;
}

}  // namespace Vantor
