#pragma once

#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"
#include "framework/template.h"

namespace Vantor {

class Target;
class Template20Draggable;

// The drag template: items (`Template20Draggable`) are dragged, by the finger or by a tool, onto
// their drop spots (`Target`). Play ends when the items or the free spots are used up and every spot
// an item was sent to has finished its snap, optionally behind the next button; an optional
// countdown restarts the scene when it runs out. Items unlocked with coins or an ad are remembered per
// scene.
class Template20 : public Template {
  ENGINE_CLASS(Template20, Template)

 public:
  static constexpr int STAT_WAITING_TO_FIT_IN_POSITION = 100;
  static constexpr const char* NEXT_BUTTON = "btn_next";

  enum class ProgressBarType : int { DISABLED = 0, SIMPLE = 1, TIMER = 2 };

  ProgressBarType progressBarType = ProgressBarType::DISABLED;
  bool showNextButton = false;
  bool decorateMode = false;
  bool completeIfAllTargetsUsed = false;
  std::vector<engine::Handle<Template20Draggable>> draggables;  // run time
  std::vector<engine::Handle<Target>> targets;                  // run time
  engine::Handle<engine::Object> btnNext;                       // run time
  std::vector<int> unlockedDraggablesList;                      // run time
  float timer = 0;
  bool moreObjectsThanTargets = false;  // run time

  static void Describe(engine::ComponentBuilder<Template20>& d) {
    d.Field("progressBarType", &Template20::progressBarType)
        .Field("showNextButton", &Template20::showNextButton)
        .Field("decorateMode", &Template20::decorateMode)
        .Field("completeIfAllTargetsUsed", &Template20::completeIfAllTargetsUsed)
        .Field("timer", &Template20::timer);
  }

  // The stored key of the items unlocked in a scene.
  static std::string PurchasedDraggablesKey(const std::string& sceneID);

  void PlayEndAnimationsAndSounds() override;

  // With a countdown set: the game's timer bar on and the scene's timer counting, restarting the
  // scene when it runs out.
  void InitTimerBar();
  // Some item of `draggables` still exists and has not been sent to a spot.
  bool CheckIfLeftNotDraggedObjects() const;
  // Some spot of `targets` is free. A spot for several items never counts: it is never taken.
  bool CheckIfTargetsLeft() const;
  // No spot of `targets` awaits the snap of an item sent to it in this visit.
  bool CheckIfFinishedSnapping() const;
  // Every item stops taking the finger; only the placed ones go into the smart-object picture.
  void DisableDraggables();
  void SceneFinished();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void RestorePurchases();
  void Finish();
};

}  // namespace Vantor
