#pragma once

#include <vector>

#include "engine/handle.h"
#include "framework/template.h"
#include "framework/template_kind.h"

namespace Vantor {

class Template21Object;
class Template21Tool;

// The tap template: correct (subtype 3), wrong (4) and neutral objects are taken by a tap or, when the
// scene has tools, by dragging a tool over them. Play ends once no correct object is left, or when the
// auto-end timer runs out; tools then glide back to their start before the end of play. Its presence
// in a scene turns multi-touch input on.
class Template21 : public Template, public TemplateKind {
  ENGINE_CLASS(Template21, Template)

 public:
  static constexpr int STAT_WAITING_TO_RETURN_TOOL = 100;

  // Run time: the scene's active tools and tappable objects at the first frame.
  std::vector<engine::Handle<Template21Tool>> tools;
  std::vector<engine::Handle<Template21Object>> m_objects;
  bool autoEnd = false;
  float currentTimer = 4;  // seconds left on the auto-end timer

  static void Describe(engine::ComponentBuilder<Template21>& d) {
    d.Field("autoEnd", &Template21::autoEnd).Field("currentTimer", &Template21::currentTimer);
  }

  bool TakesMultiTouch() const override { return true; }

  bool hasTool() const { return !tools.empty(); }
  // Whether a correct object is still to be taken.
  bool CheckIfTapObjLeft() const;
  // Whether every tool is back within 0.5 of its start (a tool that is gone counts as back).
  bool IsToolReturnedToStartingPos() const;
  // Arms the auto-end timer; 0 gives the default 4 seconds.
  void AddAutoEndTimer(float timer);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Finish();
};

}  // namespace Vantor
