#pragma once

#include <vector>

#include "engine/handle.h"
#include "framework/template.h"
#include "framework/timer.h"

namespace Vantor {

class Template55Clickable;
class Template55Indicator;

// The find-and-click game: indicators show which objects to find and name them by link. In free mode
// every object takes clicks at once; in sequence mode one at a time, chosen through the unfound
// indicators from the greatest z down. Play ends when every object has been clicked; an optional
// countdown runs beside it and is removed at the end.
class Template55 : public Template {
  ENGINE_CLASS(Template55, Template)

 public:
  // The mark for "no indicator taken yet" in the choice of the next one: while it stands, the next
  // unfound indicator is taken without comparing depths, so an indicator at this very z does not end
  // the first-taken rule.
  static constexpr float NO_INDICATOR_Z = 11;
  // Where the timer waits out of view when the scene has no countdown.
  static constexpr float HIDDEN_TIMER_Y = 25;

  bool mustClickInSequence = false;
  // Countdown seconds; 0: none.
  int timer = 0;
  // The objects still to be clicked.
  std::vector<engine::Handle<Template55Clickable>> clickables;

  // Run time.
  std::vector<engine::Handle<Template55Indicator>> indicators;
  engine::Handle<Template55Clickable> active;
  engine::Handle<Template55Indicator> activeIndicator;
  engine::Handle<Timer> timerObj;

  static void Describe(engine::ComponentBuilder<Template55>& d);

  // Sequence mode: the unfound indicator of greatest z (the earlier one on ties) and its object
  // become active; without one, play ends.
  void FindNextActive();
  // The first listed object that the indicator links to, now linked back to it; none without one.
  Template55Clickable* FindClickable(Template55Indicator* indicator);
  // After a click: the object leaves the list once its last indicator is found, then play ends or
  // goes on to the next object.
  void Clicked(Template55Clickable& clickable);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  // The countdown belongs to the scene: it sits among the bars, which outlive the scene, so a scene
  // left before the end (the home button) takes its countdown along instead of letting it run out later
  // and move the game on from wherever the player is then.
  void OnRemoved() override;

 private:
  // The countdown stops and goes, then the end of play.
  void EndPlay();
};

}  // namespace Vantor
