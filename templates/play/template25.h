#pragma once

#include <typeinfo>
#include <vector>

#include "framework/template.h"
#include "framework/template_kind.h"

namespace Vantor {

// The scrollable map template. Leaving a map (this exact class) shows no interstitial, and only maps
// enter the game manager's map-scene queue. So far it carries its map flags and records scroll
// requests.
class Template25 : public Template, public TemplateKind {
  ENGINE_CLASS(Template25, Template)

 public:
  bool scrollable = true;     // the map camera can be scrolled
  bool randomBranch = false;  // never entered into the map-scene queue
  bool dragging = false;      // a finger drag of the map is in progress

  // Targets of ScrollToPosition, oldest first.
  std::vector<float> scrollTargets;

  static void Describe(engine::ComponentBuilder<Template25>& d) { d.Field("randomBranch", &Template25::randomBranch); }

  // Moves the map camera smoothly to world x `xPos`, replacing any running scroll.
  void ScrollToPosition(float xPos) { scrollTargets.push_back(xPos); }

  bool ShowsNoAdOnLeaving() const override { return typeid(*this) == typeid(Template25); }
  bool IsMap() const override { return true; }
  bool EntersMapQueue() const override { return typeid(*this) == typeid(Template25); }
  bool IsRandomBranchMap() const override { return randomBranch; }
  bool MapScrolls() const override { return scrollable; }
  void ScrollMapTo(float xPos) override {
    dragging = false;
    ScrollToPosition(xPos);
  }
};

}  // namespace Vantor
