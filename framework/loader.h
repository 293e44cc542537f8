#pragma once

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/async_operation.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "framework/progress_bar.h"

namespace Vantor {

// The intro scene's loader: while the logo animation plays it loads the first real scene (build index
// 1, or `sceneToLoad`) with its activation held. When the logo has left its state before loading is
// ready it shows the progress bar and activates the scene once the bar is done; when loading was
// ready first, it activates the scene at once. Without a logo animator it activates the scene as soon
// as loading is ready.
class Loader : public engine::Component {
  ENGINE_CLASS(Loader, engine::Component)

 public:
  engine::Handle<engine::Object> progressBarHolder;
  engine::Handle<ProgressBar> progressBar;
  std::string sceneToLoad;  // empty: build index 1
  engine::Handle<engine::Animator> animator;
  std::string animName = "owl_full_4";

  // Run time.
  std::shared_ptr<engine::AsyncOperation> asyncOperation;
  float progressValue = 0;  // the engine's progress scaled so that 0.9 is 1
  float timer = 0;

  static void Describe(engine::ComponentBuilder<Loader>& d) {
    d.Field("progressBarHolder", &Loader::progressBarHolder)
        .Field("progressBar", &Loader::progressBar)
        .Field("sceneToLoad", &Loader::sceneToLoad)
        .Field("animator", &Loader::animator)
        .Field("animName", &Loader::animName);
  }

  void ShowLoader();
  void OnProgressBarChange(float value);
  void OnProgressBarDone();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Routine Loading();
};

}  // namespace Vantor
