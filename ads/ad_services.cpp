#include "ads/ad_services.h"

#include <exception>
#include <string>

#include "engine/engine.h"

namespace Kestrova::Ads {

// ---- Request side: asking for and showing ads ----

int AdServices::state_ = AdServices::STATE_DISABLED;
bool AdServices::ad_completed = false;
AdServices::OnAdFinished AdServices::m_onAdFinishedCallback;
bool AdServices::showing_ = false;
int AdServices::showing_frames_left_ = 0;
std::shared_ptr<AdServicesTestHook> AdServices::test_hook_;

bool AdServices::CanShowAd(const AdLocationKeyword& _location, bool _skipNoFill) {
  if (test_hook_)
    test_hook_->requests.push_back("CanShowAd(" + _location.keyword + "," + (_skipNoFill ? "true" : "false") + ")");
  if (state_ != STATE_ENABLED) return false;
  // No ad unit is ready unless the test hook stands in for them.
  return test_hook_ && test_hook_->can_show;
}

bool AdServices::ShowAd(const AdLocationKeyword& _location, OnAdFinished _onAdFinishedCallback,
                        const AdShowParameters* _parameters) {
  (void)_parameters;
  if (test_hook_) test_hook_->requests.push_back("ShowAd(" + _location.keyword + ")");
  if (state_ != STATE_ENABLED) return false;
  const bool canShow = test_hook_ && test_hook_->can_show;
  if (!canShow || !test_hook_->shows) return false;
  m_onAdFinishedCallback = std::move(_onAdFinishedCallback);
  showing_ = true;
  showing_frames_left_ = test_hook_->frames_open < 1 ? 1 : test_hook_->frames_open;
  state_ = STATE_SHOWING_AD;
  return true;
}

void AdServices::StepShownAd() {
  if (state_ == STATE_DISABLED) {
    InvokeAdFinishedCallback();
    return;
  }
  if (state_ != STATE_SHOWING_AD || !showing_) return;
  if (--showing_frames_left_ > 0) return;  // the ad is still open
  ad_completed = test_hook_ && test_hook_->completed;
  showing_ = false;
  InvokeAdFinishedCallback();
  state_ = STATE_ENABLED;
}

void AdServices::InvokeAdFinishedCallback() {
  if (!m_onAdFinishedCallback) return;
  auto callback = std::move(m_onAdFinishedCallback);
  m_onAdFinishedCallback = nullptr;
  try {
    callback(ad_completed);
  } catch (...) {
    if (engine::Engine::HasCurrent())
      engine::Engine::Current().ReportException("AdServices.OnAdFinished", std::current_exception());
  }
}

void AdServices::ResetForTests() {
  state_ = STATE_DISABLED;
  ad_completed = false;
  m_onAdFinishedCallback = nullptr;
  showing_ = false;
  showing_frames_left_ = 0;
  test_hook_.reset();
}

}  // namespace Kestrova::Ads
