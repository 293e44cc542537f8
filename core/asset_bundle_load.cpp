/*
 * Holds the outcome of one bundle load and passes it to the registered callbacks; the first
 * Complete or Fail decides, and later ones are ignored.
 */
#include "core/asset_bundle_load.h"

#include "engine/asset_bundle.h"

namespace Kestrova {

void AssetBundleLoad::OnCompleted(std::function<void(const AssetBundleLoad&)> callback) {
  if (!callback) return;
  if (done_) callback(*this);
  else callbacks_.push_back(std::move(callback));
}

void AssetBundleLoad::Complete(std::shared_ptr<engine::AssetBundle> bundle) {
  if (done_) return;
  bundle_ = std::move(bundle);
  Finish();
}

void AssetBundleLoad::Fail(std::exception_ptr error) {
  if (done_) return;
  error_ = std::move(error);
  Finish();
}

void AssetBundleLoad::Finish() {
  done_ = true;
  // The list is moved out before the loop, and done_ is already true, so a callback that registers
  // another one has it run at once without changing the list being walked.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& callback : callbacks) callback(*this);
}

}  // namespace Kestrova
