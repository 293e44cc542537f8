#pragma once

#include <functional>
#include <memory>

#include "ads/ad_location_keyword.h"
#include "ads/ad_services_test_hook.h"
#include "ads/ad_show_parameters.h"

namespace Kestrova::Ads {

// The static ad orchestrator.
class AdServices {
 public:
  static constexpr int STATE_DISABLED = 0;
  static constexpr int STATE_LOADING_CONFIG = 1;
  static constexpr int STATE_WAITING_FOR_PRIVACY_SETTINGS = 2;
  static constexpr int STATE_ENABLED = 3;
  static constexpr int STATE_SHOWING_AD = 4;

  // The completion callback of a shown ad: whether the ad was completed.
  using OnAdFinished = std::function<void(bool)>;

  // ---- Request side: asking for and showing ads ----

  // True only in STATE_ENABLED with an ad of the location ready (with `_skipNoFill`, the fill-less
  // placeholder does not count). No side effects.
  static bool CanShowAd(const AdLocationKeyword& _location, bool _skipNoFill);
  // False at once when nothing can be shown: the callback is dropped and never called, and the caller
  // goes on by itself. True when an ad started: the state is STATE_SHOWING_AD until the ad closes;
  // then, in a later per-frame step, `ad_completed` is set, the callback is called once with it and
  // the state returns to STATE_ENABLED.
  static bool ShowAd(const AdLocationKeyword& _location, OnAdFinished _onAdFinishedCallback = {},
                     const AdShowParameters* _parameters = nullptr);

  static int state() { return state_; }
  static void SetState(int value) { state_ = value; }

  // Whether the last shown ad was completed; readers may clear it after use.
  static bool ad_completed;

  // The showing part of the per-frame step: ends a shown ad whose connector has closed it and calls
  // the stored callback (its exceptions are logged and dropped); in STATE_DISABLED a still stored
  // callback is called once.
  static void StepShownAd();

  // Scripts the answers while no ad units are configured; none removes it.
  static void SetTestHook(std::shared_ptr<AdServicesTestHook> hook) { test_hook_ = std::move(hook); }
  static AdServicesTestHook* testHook() { return test_hook_.get(); }

  static void ResetForTests();

 private:
  static void InvokeAdFinishedCallback();

  static int state_;
  static OnAdFinished m_onAdFinishedCallback;
  static bool showing_;           // a full-screen ad was started and has not closed yet
  static int showing_frames_left_;
  static std::shared_ptr<AdServicesTestHook> test_hook_;
};

}  // namespace Kestrova::Ads
