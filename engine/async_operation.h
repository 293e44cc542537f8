#pragma once

#include <functional>
#include <vector>

namespace engine {

// An asynchronous scene load or unload. Progress runs from 0 to 0.9 while loading; a load whose
// activation is not allowed stays at 0.9 until it is, then activates in a later frame and reaches 1.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  // Runs when the operation is done (at once if it already is).
  void OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (done_) callback(*this);
    else completed_.push_back(std::move(callback));
  }

 private:
  friend class SceneManager;
  void Finish() {
    progress_ = 1.0f;
    done_ = true;
    auto callbacks = std::move(completed_);
    for (auto& c : callbacks) c(*this);
  }

  float progress_ = 0;
  bool done_ = false;
  bool allowActivation_ = true;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine
