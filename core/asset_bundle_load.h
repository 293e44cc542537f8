#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class AssetBundle;
}

namespace Kestrova {

// The asynchronous result of AssetBundlesWrapper: completes on the main thread with a bundle, with
// none (no such bundle), or with an error.
class AssetBundleLoad {
 public:
  bool isDone() const { return done_; }
  // The bundle; null while loading, when none was found or on an error.
  const std::shared_ptr<engine::AssetBundle>& bundle() const { return bundle_; }
  const std::exception_ptr& error() const { return error_; }
  // Runs once the load has completed (at once when it already has). Main thread.
  void OnCompleted(std::function<void(const AssetBundleLoad&)> callback);

  void Complete(std::shared_ptr<engine::AssetBundle> bundle);
  void Fail(std::exception_ptr error);

 private:
  void Finish();

  bool done_ = false;
  std::shared_ptr<engine::AssetBundle> bundle_;
  std::exception_ptr error_;
  std::vector<std::function<void(const AssetBundleLoad&)>> callbacks_;
};

}  // namespace Kestrova
