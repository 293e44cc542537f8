/*
 * Implements the static face of the house-ad SDK and the component that receives its answers.
 * Requests go from the static methods to the shared back end `ovikAds`: settings pass at once,
 * load and show requests only after Init, and filter and target campaign calls wait on
 * `initialization_completion`. Answers arrive either as engine messages by method name or through
 * delegates, and both ways end in Receive, which finds the event in one table and raises it.
 * InitNativeBridge connects the answers, Init opens the gate for requests, and all of this state
 * is static and shared by every component.
 */
#include "ads/ovikads/ovik_ads.h"

#include <exception>
#include <functional>

#include "ads/ad_services.h"
#include "ads/ovikads/ovik_ads_android.h"
#include "ads/ovikads/utils.h"
#include "core/file_operation_queue.h"
#include "engine/class_registry.h"
#include "engine/component_registry.h"
#include "engine/engine_startup.h"
#include "engine/object.h"
#include "engine/task_source.h"

namespace Kestrova::OvikAdsPackage {

// Known by name to the package's self-test.
ENGINE_REGISTER_CLASS(OvikAds, "Kestrova.Ads.OvikAds");

// Both registered names are string literals, so renaming the C++ class or namespace leaves them
// alone, while editing a literal breaks lookups by the old name.
ENGINE_REGISTER_COMPONENT_AS(OvikAds, "Kestrova.OvikAdsPackage.OvikAds");

using Id = OvikAdsEvent::eventId;

// Built during static initialisation, before main. It can be replaced or null, which is why each
// use below checks it first; a null back end turns requests into no-ops.
std::shared_ptr<InterfaceNativeBridge> OvikAds::ovikAds = std::make_shared<OvikAdsAndroid>();
// Gates the load and show methods. It is kept apart from the completion signal, which serves calls
// that must wait instead of being dropped.
bool OvikAds::is_initialized = false;
// Set once by Init and never unset; the only way back is to replace the whole signal, as
// ResetForTests does.
OneShotSignal<bool> OvikAds::initialization_completion;
// The first component to be created, kept as a handle that delegates and InitNativeBridge can
// check. OnCreate is what fills it.
engine::Handle<OvikAds> OvikAds::instance;
// The events are static, so code can subscribe before any component exists, and the subscriptions
// do not end with a component. Each one needs a definition here and a row in Receivers.
OvikAds::Event OvikAds::OnInterstitialLoaded;
OvikAds::Event OvikAds::OnInterstitialOpened;
OvikAds::Event OvikAds::OnInterstitialClicked;
OvikAds::Event OvikAds::OnInterstitialClosed;
OvikAds::Event OvikAds::OnInterstitialNoFill;
OvikAds::Event OvikAds::OnInterstitialError;
OvikAds::Event OvikAds::OnInterstitialCached;
OvikAds::Event OvikAds::OnInterstitialVideoLoaded;
OvikAds::Event OvikAds::OnInterstitialVideoOpened;
OvikAds::Event OvikAds::OnInterstitialVideoClosed;
OvikAds::Event OvikAds::OnInterstitialVideoCompleted;
OvikAds::Event OvikAds::OnInterstitialVideoClicked;
OvikAds::Event OvikAds::OnInterstitialVideoNoFill;
OvikAds::Event OvikAds::OnInterstitialVideoError;
OvikAds::Event OvikAds::OnInterstitialVideoCached;
OvikAds::Event OvikAds::OnRewardedVideoLoaded;
OvikAds::Event OvikAds::OnRewardedVideoOpened;
OvikAds::Event OvikAds::OnRewardedVideoClosed;
OvikAds::Event OvikAds::OnRewardedVideoCompleted;
OvikAds::Event OvikAds::OnRewardedVideoClicked;
OvikAds::Event OvikAds::OnRewardedVideoNoFill;
OvikAds::Event OvikAds::OnRewardedVideoError;
OvikAds::Event OvikAds::OnRewardedVideoCached;
OvikAds::Event OvikAds::OnPlayableLoaded;
OvikAds::Event OvikAds::OnPlayableOpened;
OvikAds::Event OvikAds::OnPlayableClosed;
OvikAds::Event OvikAds::OnPlayableCompleted;
OvikAds::Event OvikAds::OnPlayableClicked;
OvikAds::Event OvikAds::OnPlayableNoFill;
OvikAds::Event OvikAds::OnPlayableError;
OvikAds::Event OvikAds::OnPlayableCached;
OvikAds::Event OvikAds::OnPanelLoaded;
OvikAds::Event OvikAds::OnPanelShow;
OvikAds::Event OvikAds::OnPanelClick;
OvikAds::Event OvikAds::OnPanelNoFill;
OvikAds::Event OvikAds::OnPanelError;
OvikAds::Event OvikAds::OnConversionModelUpdate;
OvikAds::Event OvikAds::OnLoggedNativeMessage;

// Statics live as long as the process, so without a reset a second engine start in the same
// process would find the old back end, flag and subscribers.
ENGINE_ON_STARTUP_RESET(&OvikAds::ResetForTests);

// The single table that ties together message name, receiver method, event and id, with 38 rows
// for the 38 events. Describe reads the first two columns, Receive the last two, and ResetForTests
// the event column. For example, the panel show message calls OnPanelShowCallback, which passes
// PANEL_SHOW to Receive, which finds the same row again and raises OnPanelShow. The receiver in a
// row must therefore pass on the id of that same row.
const std::vector<OvikAds::ReceiverRow>& OvikAds::Receivers() {
  // Built on the first call and then shared. It stores addresses of the static events, not copies,
  // so subscriptions made later are seen.
  static const std::vector<ReceiverRow> rows{
      {Utils::METHOD_NAME_EVENT_INTERSTITIAL_LOADED, &OvikAds::OnInterstitialLoadedCallback, &OnInterstitialLoaded,
       Id::INTERSTITIAL_LOADED},
      {Utils::METHOD_NAME_EVENT_INTERSTITIAL_OPENED, &OvikAds::OnInterstitialOpenedCallback, &OnInterstitialOpened,
       Id::INTERSTITIAL_OPENED},
      {Utils::METHOD_NAME_EVENT_INTERSTITIAL_CLICKED, &OvikAds::OnInterstitialClickedCallback, &OnInterstitialClicked,
       Id::INTERSTITIAL_CLICKED},
      {Utils::METHOD_NAME_EVENT_INTERSTITIAL_CLOSED, &OvikAds::OnInterstitialClosedCallback, &OnInterstitialClosed,
       Id::INTERSTITIAL_CLOSED},
      {Utils::METHOD_NAME_EVENT_INTERSTITIAL_NO_FILL, &OvikAds::OnInterstitialNoFillCallback, &OnInterstitialNoFill,
       Id::INTERSTITIAL_NOFILL},
      {Utils::METHOD_NAME_EVENT_INTERSTITIAL_ERROR, &OvikAds::OnInterstitialErrorCallback, &OnInterstitialError,
       Id::INTERSTITIAL_ERROR},
      {Utils::METHOD_NAME_EVENT_INTERSTITIAL_CACHED, &OvikAds::OnInterstitialCachedCallback, &OnInterstitialCached,
       Id::INTERSTITIAL_CACHED},
      {Utils::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_LOADED, &OvikAds::OnInterstitialVideoLoadedCallback,
       &OnInterstitialVideoLoaded, Id::INTERSTITIAL_VIDEO_LOADED},
      {Utils::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_OPENED, &OvikAds::OnInterstitialVideoOpenedCallback,
       &OnInterstitialVideoOpened, Id::INTERSTITIAL_VIDEO_OPENED},
      {Utils::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_CLOSED, &OvikAds::OnInterstitialVideoClosedCallback,
       &OnInterstitialVideoClosed, Id::INTERSTITIAL_VIDEO_CLOSED},
      {Utils::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_COMPLETED, &OvikAds::OnInterstitialVideoCompletedCallback,
       &OnInterstitialVideoCompleted, Id::INTERSTITIAL_VIDEO_COMPLETED},
      {Utils::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_CLICKED, &OvikAds::OnInterstitialVideoClickedCallback,
       &OnInterstitialVideoClicked, Id::INTERSTITIAL_VIDEO_CLICKED},
      {Utils::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_NO_FILL, &OvikAds::OnInterstitialVideoNoFillCallback,
       &OnInterstitialVideoNoFill, Id::INTERSTITIAL_VIDEO_NOFILL},
      {Utils::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_ERROR, &OvikAds::OnInterstitialVideoErrorCallback,
       &OnInterstitialVideoError, Id::INTERSTITIAL_VIDEO_ERROR},
      {Utils::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_CACHED, &OvikAds::OnInterstitialVideoCachedCallback,
       &OnInterstitialVideoCached, Id::INTERSTITIAL_VIDEO_CACHED},
      {Utils::METHOD_NAME_EVENT_REWARDED_VIDEO_LOADED, &OvikAds::OnRewardedVideoLoadedCallback, &OnRewardedVideoLoaded,
       Id::REWARDED_VIDEO_LOADED},
      {Utils::METHOD_NAME_EVENT_REWARDED_VIDEO_OPENED, &OvikAds::OnRewardedVideoOpenedCallback, &OnRewardedVideoOpened,
       Id::REWARDED_VIDEO_OPENED},
      {Utils::METHOD_NAME_EVENT_REWARDED_VIDEO_CLOSED, &OvikAds::OnRewardedVideoClosedCallback, &OnRewardedVideoClosed,
       Id::REWARDED_VIDEO_CLOSED},
      {Utils::METHOD_NAME_EVENT_REWARDED_VIDEO_COMPLETED, &OvikAds::OnRewardedVideoCompletedCallback,
       &OnRewardedVideoCompleted, Id::REWARDED_VIDEO_COMPLETED},
      {Utils::METHOD_NAME_EVENT_REWARDED_VIDEO_CLICKED, &OvikAds::OnRewardedVideoClickedCallback,
       &OnRewardedVideoClicked, Id::REWARDED_VIDEO_CLICKED},
      {Utils::METHOD_NAME_EVENT_REWARDED_VIDEO_NO_FILL, &OvikAds::OnRewardedVideoNoFillCallback, &OnRewardedVideoNoFill,
       Id::REWARDED_VIDEO_NOFILL},
      {Utils::METHOD_NAME_EVENT_REWARDED_VIDEO_ERROR, &OvikAds::OnRewardedVideoErrorCallback, &OnRewardedVideoError,
       Id::REWARDED_VIDEO_ERROR},
      {Utils::METHOD_NAME_EVENT_REWARDED_VIDEO_CACHED, &OvikAds::OnRewardedVideoCachedCallback, &OnRewardedVideoCached,
       Id::REWARDED_VIDEO_CACHED},
      {Utils::METHOD_NAME_EVENT_PLAYABLE_LOADED, &OvikAds::OnPlayableLoadedCallback, &OnPlayableLoaded,
       Id::PLAYABLE_LOADED},
      {Utils::METHOD_NAME_EVENT_PLAYABLE_OPENED, &OvikAds::OnPlayableOpenedCallback, &OnPlayableOpened,
       Id::PLAYABLE_OPENED},
      {Utils::METHOD_NAME_EVENT_PLAYABLE_CLOSED, &OvikAds::OnPlayableClosedCallback, &OnPlayableClosed,
       Id::PLAYABLE_CLOSED},
      {Utils::METHOD_NAME_EVENT_PLAYABLE_COMPLETED, &OvikAds::OnPlayableCompletedCallback, &OnPlayableCompleted,
       Id::PLAYABLE_COMPLETED},
      {Utils::METHOD_NAME_EVENT_PLAYABLE_CLICKED, &OvikAds::OnPlayableClickedCallback, &OnPlayableClicked,
       Id::PLAYABLE_CLICKED},
      {Utils::METHOD_NAME_EVENT_PLAYABLE_NO_FILL, &OvikAds::OnPlayableNoFillCallback, &OnPlayableNoFill,
       Id::PLAYABLE_NOFILL},
      {Utils::METHOD_NAME_EVENT_PLAYABLE_ERROR, &OvikAds::OnPlayableErrorCallback, &OnPlayableError,
       Id::PLAYABLE_ERROR},
      {Utils::METHOD_NAME_EVENT_PLAYABLE_CACHED, &OvikAds::OnPlayableCachedCallback, &OnPlayableCached,
       Id::PLAYABLE_CACHED},
      {Utils::METHOD_NAME_EVENT_PANEL_LOADED, &OvikAds::OnPanelLoadedCallback, &OnPanelLoaded, Id::PANEL_LOADED},
      {Utils::METHOD_NAME_EVENT_PANEL_SHOW, &OvikAds::OnPanelShowCallback, &OnPanelShow, Id::PANEL_SHOW},
      {Utils::METHOD_NAME_EVENT_PANEL_CLICK, &OvikAds::OnPanelClickCallback, &OnPanelClick, Id::PANEL_CLICK},
      {Utils::METHOD_NAME_EVENT_PANEL_NO_FILL, &OvikAds::OnPanelNoFillCallback, &OnPanelNoFill, Id::PANEL_NOFILL},
      {Utils::METHOD_NAME_EVENT_PANEL_ERROR, &OvikAds::OnPanelErrorCallback, &OnPanelError, Id::PANEL_ERROR},
      {Utils::METHOD_NAME_CONVERSION_MODEL_UPDATE, &OvikAds::OnConversionModelUpdateCallback, &OnConversionModelUpdate,
       Id::CONVERSION_MODEL_UPDATE},
      {Utils::METHOD_NAME_LOGGED_MESSAGE_EVENT, &OvikAds::OnLoggedNativeMessageCallback, &OnLoggedNativeMessage,
       Id::LOGGED_MESSAGE},
  };
  return rows;
}

// Makes each receiver callable by its message name, which is how answers addressed to the object's
// name get in. A new row in the table is picked up here without further change.
void OvikAds::Describe(engine::ComponentBuilder<OvikAds>& d) {
  for (const ReceiverRow& row : Receivers()) d.Method(row.message, row.receiver);
}

// Puts every static back to its starting value. Settings given to the former back end are not
// carried over to the new one.
void OvikAds::ResetForTests() {
  ovikAds = std::make_shared<OvikAdsAndroid>();
  is_initialized = false;
  // Replacing the signal releases its state, so continuations still waiting are dropped unrun, and
  // a drain already posted finds its weak pointer expired and does nothing.
  initialization_completion = OneShotSignal<bool>();
  // Only forgets the component and does not remove its object; the next OnCreate takes the free
  // place.
  instance = {};
  // Removes the subscribers but keeps the event objects, so the addresses in the table stay valid.
  for (const ReceiverRow& row : Receivers()) row.event->Clear();
}

// Keeps one lasting component: the first to be created becomes the instance, and one created later
// on another object has that object removed.
void OvikAds::OnCreate() {
  if (!instance) {
    instance = HandleAs<OvikAds>();
    // The SDK addresses its messages to this object by name, so a scene load that destroyed it
    // would leave them without a receiver.
    engine::KeepAcrossLoads(&object());
  } else if (&instance->object() != &object()) {
    // Removes the whole object, not just this component. That is why a second component on the
    // instance's own object is left alone: removing that object would take the instance with it.
    engine::Remove(&object());
  }
}

// The id comes from the receiver or delegate that was called; it is not searched for in the
// message.
OvikAdsEvent OvikAds::parseEvent(Id id, const std::string& message) { return OvikAdsEvent(id, message); }

// The meeting point of both answer paths. If a back end used a text message and a delegate for the
// same answer, the event would be raised twice, as nothing here filters duplicates.
void OvikAds::Receive(Id id, const std::string& message) {
  for (const ReceiverRow& row : Receivers()) {
    if (row.id != id) continue;
    // With no subscribers the message is not even turned into an OvikAdsEvent. An id without a row
    // falls out of the loop and is ignored.
    if (!row.event->empty()) row.event->Raise(parseEvent(id, message));
    return;
  }
}

// An engine message brings only a method name and one string, so each event needs its own receiver
// to supply the id. The id written here decides which event is raised, whatever row the method was
// registered from.
void OvikAds::OnInterstitialLoadedCallback(const std::string& _message) { Receive(Id::INTERSTITIAL_LOADED, _message); }
void OvikAds::OnInterstitialOpenedCallback(const std::string& _message) { Receive(Id::INTERSTITIAL_OPENED, _message); }
void OvikAds::OnInterstitialClickedCallback(const std::string& _message) {
  Receive(Id::INTERSTITIAL_CLICKED, _message);
}
void OvikAds::OnInterstitialClosedCallback(const std::string& _message) { Receive(Id::INTERSTITIAL_CLOSED, _message); }
void OvikAds::OnInterstitialNoFillCallback(const std::string& _message) { Receive(Id::INTERSTITIAL_NOFILL, _message); }
void OvikAds::OnInterstitialErrorCallback(const std::string& _message) { Receive(Id::INTERSTITIAL_ERROR, _message); }
void OvikAds::OnInterstitialCachedCallback(const std::string& _message) { Receive(Id::INTERSTITIAL_CACHED, _message); }
// Video interstitials have their own ids and events, so a subscriber to the plain interstitial
// events hears nothing from these.
void OvikAds::OnInterstitialVideoLoadedCallback(const std::string& _message) {
  Receive(Id::INTERSTITIAL_VIDEO_LOADED, _message);
}
void OvikAds::OnInterstitialVideoOpenedCallback(const std::string& _message) {
  Receive(Id::INTERSTITIAL_VIDEO_OPENED, _message);
}
void OvikAds::OnInterstitialVideoClosedCallback(const std::string& _message) {
  Receive(Id::INTERSTITIAL_VIDEO_CLOSED, _message);
}
void OvikAds::OnInterstitialVideoCompletedCallback(const std::string& _message) {
  Receive(Id::INTERSTITIAL_VIDEO_COMPLETED, _message);
}
void OvikAds::OnInterstitialVideoClickedCallback(const std::string& _message) {
  Receive(Id::INTERSTITIAL_VIDEO_CLICKED, _message);
}
void OvikAds::OnInterstitialVideoNoFillCallback(const std::string& _message) {
  Receive(Id::INTERSTITIAL_VIDEO_NOFILL, _message);
}
void OvikAds::OnInterstitialVideoErrorCallback(const std::string& _message) {
  Receive(Id::INTERSTITIAL_VIDEO_ERROR, _message);
}
void OvikAds::OnInterstitialVideoCachedCallback(const std::string& _message) {
  Receive(Id::INTERSTITIAL_VIDEO_CACHED, _message);
}
// The rewarded video receivers only report. Closed and completed are separate events and may be
// told apart only by id, so no order between them is enforced here.
void OvikAds::OnRewardedVideoLoadedCallback(const std::string& _message) {
  Receive(Id::REWARDED_VIDEO_LOADED, _message);
}
void OvikAds::OnRewardedVideoOpenedCallback(const std::string& _message) {
  Receive(Id::REWARDED_VIDEO_OPENED, _message);
}
void OvikAds::OnRewardedVideoClosedCallback(const std::string& _message) {
  Receive(Id::REWARDED_VIDEO_CLOSED, _message);
}
void OvikAds::OnRewardedVideoCompletedCallback(const std::string& _message) {
  Receive(Id::REWARDED_VIDEO_COMPLETED, _message);
}
void OvikAds::OnRewardedVideoClickedCallback(const std::string& _message) {
  Receive(Id::REWARDED_VIDEO_CLICKED, _message);
}
void OvikAds::OnRewardedVideoNoFillCallback(const std::string& _message) {
  Receive(Id::REWARDED_VIDEO_NOFILL, _message);
}
void OvikAds::OnRewardedVideoErrorCallback(const std::string& _message) { Receive(Id::REWARDED_VIDEO_ERROR, _message); }
void OvikAds::OnRewardedVideoCachedCallback(const std::string& _message) {
  Receive(Id::REWARDED_VIDEO_CACHED, _message);
}
void OvikAds::OnPlayableLoadedCallback(const std::string& _message) { Receive(Id::PLAYABLE_LOADED, _message); }
void OvikAds::OnPlayableOpenedCallback(const std::string& _message) { Receive(Id::PLAYABLE_OPENED, _message); }
void OvikAds::OnPlayableClosedCallback(const std::string& _message) { Receive(Id::PLAYABLE_CLOSED, _message); }
void OvikAds::OnPlayableCompletedCallback(const std::string& _message) { Receive(Id::PLAYABLE_COMPLETED, _message); }
void OvikAds::OnPlayableClickedCallback(const std::string& _message) { Receive(Id::PLAYABLE_CLICKED, _message); }
void OvikAds::OnPlayableNoFillCallback(const std::string& _message) { Receive(Id::PLAYABLE_NOFILL, _message); }
void OvikAds::OnPlayableErrorCallback(const std::string& _message) { Receive(Id::PLAYABLE_ERROR, _message); }
void OvikAds::OnPlayableCachedCallback(const std::string& _message) { Receive(Id::PLAYABLE_CACHED, _message); }
void OvikAds::OnPanelLoadedCallback(const std::string& _message) { Receive(Id::PANEL_LOADED, _message); }
void OvikAds::OnPanelShowCallback(const std::string& _message) { Receive(Id::PANEL_SHOW, _message); }
void OvikAds::OnPanelClickCallback(const std::string& _message) { Receive(Id::PANEL_CLICK, _message); }
void OvikAds::OnPanelNoFillCallback(const std::string& _message) { Receive(Id::PANEL_NOFILL, _message); }
void OvikAds::OnPanelErrorCallback(const std::string& _message) { Receive(Id::PANEL_ERROR, _message); }
// Hands on the text alone. No ConversionModel is stored on the way, and GetConversionModel asks
// the back end afresh each time.
void OvikAds::OnConversionModelUpdateCallback(const std::string& _message) {
  Receive(Id::CONVERSION_MODEL_UPDATE, _message);
}
void OvikAds::OnLoggedNativeMessageCallback(const std::string& _message) { Receive(Id::LOGGED_MESSAGE, _message); }

// Connects the answer paths and is separate from Init, which starts the SDK; neither calls the
// other. Calling it again sends the name and a new set of delegates.
void OvikAds::InitNativeBridge() {
  if (!ovikAds) return;
  // Prefers the lasting instance's name, since a duplicate's object is removed in OnCreate. If the
  // instance sits on object A and this is called on a component of B, the name sent is A, while
  // the delegates set next are bound to the component on B.
  ovikAds->InitNativeBridge(instance ? instance->object().name() : object().name());
  setEventCallbacks();
}

// A delegate bound to this component: it does nothing once the component is gone.
EventCallbackDelegate OvikAds::Delegate(Id id) {
  // Captures a handle instead of `this`, because the static back end can hold the delegate longer
  // than the component lives and a raw pointer would dangle. The delegate goes straight to Receive
  // and skips the named callback methods.
  return [self = HandleAs<OvikAds>(), id](const std::string& message) {
    if (OvikAds* facade = self.get()) facade->Receive(id, message);
  };
}

// Binds one delegate to each of the 38 ids in the table. All arguments have the same type, so a
// swapped pair compiles and raises the wrong event; check the order against the interface when
// editing.
void OvikAds::setEventCallbacks() {
  if (!ovikAds) return;
  // Clicked stands before closed here, whereas the three calls below have closed, completed,
  // clicked.
  ovikAds->SetInterstitialEventCallbacks(Delegate(Id::INTERSTITIAL_LOADED), Delegate(Id::INTERSTITIAL_OPENED),
                                         Delegate(Id::INTERSTITIAL_CLICKED), Delegate(Id::INTERSTITIAL_CLOSED),
                                         Delegate(Id::INTERSTITIAL_NOFILL), Delegate(Id::INTERSTITIAL_ERROR),
                                         Delegate(Id::INTERSTITIAL_CACHED));
  ovikAds->SetInterstitialVideoEventCallbacks(
      Delegate(Id::INTERSTITIAL_VIDEO_LOADED), Delegate(Id::INTERSTITIAL_VIDEO_OPENED),
      Delegate(Id::INTERSTITIAL_VIDEO_CLOSED), Delegate(Id::INTERSTITIAL_VIDEO_COMPLETED),
      Delegate(Id::INTERSTITIAL_VIDEO_CLICKED), Delegate(Id::INTERSTITIAL_VIDEO_NOFILL),
      Delegate(Id::INTERSTITIAL_VIDEO_ERROR), Delegate(Id::INTERSTITIAL_VIDEO_CACHED));
  ovikAds->SetRewardedVideoEventCallbacks(Delegate(Id::REWARDED_VIDEO_LOADED), Delegate(Id::REWARDED_VIDEO_OPENED),
                                          Delegate(Id::REWARDED_VIDEO_CLOSED), Delegate(Id::REWARDED_VIDEO_COMPLETED),
                                          Delegate(Id::REWARDED_VIDEO_CLICKED), Delegate(Id::REWARDED_VIDEO_NOFILL),
                                          Delegate(Id::REWARDED_VIDEO_ERROR), Delegate(Id::REWARDED_VIDEO_CACHED));
  ovikAds->SetPlayableEventCallbacks(Delegate(Id::PLAYABLE_LOADED), Delegate(Id::PLAYABLE_OPENED),
                                     Delegate(Id::PLAYABLE_CLOSED), Delegate(Id::PLAYABLE_COMPLETED),
                                     Delegate(Id::PLAYABLE_CLICKED), Delegate(Id::PLAYABLE_NOFILL),
                                     Delegate(Id::PLAYABLE_ERROR), Delegate(Id::PLAYABLE_CACHED));
  // The panel takes five delegates and has no cached event.
  ovikAds->SetPanelEventCallbacks(Delegate(Id::PANEL_LOADED), Delegate(Id::PANEL_SHOW), Delegate(Id::PANEL_CLICK),
                                  Delegate(Id::PANEL_NOFILL), Delegate(Id::PANEL_ERROR));
  // The single delegate selects the callback overload, not the one that takes an object and method
  // name.
  ovikAds->SetConversionModelUpdated(Delegate(Id::CONVERSION_MODEL_UPDATE));
  ovikAds->SetMessageLoggedEventCallback(Delegate(Id::LOGGED_MESSAGE));
}

// Repeated calls do nothing after the first success. With no back end it returns before setting
// the signal, so waiting calls keep waiting and a later Init can still succeed.
void OvikAds::Init() {
  if (is_initialized || !ovikAds) return;
  ovikAds->Init();
  // Set only after the back end's Init returns: if that throws, the flag stays false and Init can
  // be tried again.
  is_initialized = true;
  // Continuations that were waiting run in the next dispatcher run, not inside this call. So after
  // AddFilter, Init, LoadInterstitial in one go, the load reaches the back end before the filter
  // does.
  initialization_completion.Set(true);
}

// This and the settings below go through whether or not Init has run, so they can be made
// beforehand. Nothing is remembered here: without a back end the value is lost, and one installed
// later does not get it.
void OvikAds::SetDebugMode(bool _status) {
  if (ovikAds) ovikAds->SetDebugMode(_status);
}
// Numbers are forwarded without a range check or conversion, here and in the other limit and
// timeout setters.
void OvikAds::SetCacheIdleTimeout(int _limit) {
  if (ovikAds) ovikAds->SetCacheIdleTimeout(_limit);
}
void OvikAds::SetCacheFailedTimeout(int _limit) {
  if (ovikAds) ovikAds->SetCacheFailedTimeout(_limit);
}
void OvikAds::SetCacheHandleTimeout(int _limit) {
  if (ovikAds) ovikAds->SetCacheHandleTimeout(_limit);
}
void OvikAds::SetConnectionSpeedLimit(int _limit) {
  if (ovikAds) ovikAds->SetConnectionSpeedLimit(_limit);
}
void OvikAds::SetConnectionTimeout(int _limit) {
  if (ovikAds) ovikAds->SetConnectionTimeout(_limit);
}
void OvikAds::SetSpeedTestPacketUrl(const std::string& _url) {
  if (ovikAds) ovikAds->SetSpeedTestPacketUrl(_url);
}
void OvikAds::SetSpeedTestPacketSize(int _size) {
  if (ovikAds) ovikAds->SetSpeedTestPacketSize(_size);
}
void OvikAds::SetVastUrl(const std::string& _url) {
  if (ovikAds) ovikAds->SetVastUrl(_url);
}
void OvikAds::SetCacheStaticLimit(int _limit) {
  if (ovikAds) ovikAds->SetCacheStaticLimit(_limit);
}
void OvikAds::SetCacheVideoLimit(int _limit) {
  if (ovikAds) ovikAds->SetCacheVideoLimit(_limit);
}
void OvikAds::SetCachePanelLimit(int _limit) {
  if (ovikAds) ovikAds->SetCachePanelLimit(_limit);
}
void OvikAds::SetCachedAdsQueueLimit(int _limit) {
  if (ovikAds) ovikAds->SetCachedAdsQueueLimit(_limit);
}
void OvikAds::SetAutoCacheStaticState(bool _state) {
  if (ovikAds) ovikAds->SetAutoCacheStaticState(_state);
}
void OvikAds::SetAutoCacheVideoState(bool _state) {
  if (ovikAds) ovikAds->SetAutoCacheVideoState(_state);
}
void OvikAds::SetAutoCachePanelState(bool _state) {
  if (ovikAds) ovikAds->SetAutoCachePanelState(_state);
}
void OvikAds::SetCachedAdsQueueState(bool _state) {
  if (ovikAds) ovikAds->SetCachedAdsQueueState(_state);
}
// Not gated on Init, unlike loading and showing the interstitial video, so the duration can be set
// ahead of the first load.
void OvikAds::InterstitialVideoDuration(int _duration) {
  if (ovikAds) ovikAds->InterstitialVideoDuration(_duration);
}
void OvikAds::SetCloseableVideo(bool _state) {
  if (ovikAds) ovikAds->SetCloseableVideo(_state);
}
// Switches and limits are forwarded independently and the facade stores neither. After
// SetCappingPerCampaign(3), a call to SetCampaignCappingState(false) sends just the switch and no
// new limit.
void OvikAds::SetCampaignCappingState(bool _state) {
  if (ovikAds) ovikAds->SetCampaignCappingState(_state);
}
void OvikAds::SetCreativeCappingState(bool _state) {
  if (ovikAds) ovikAds->SetCreativeCappingState(_state);
}
void OvikAds::SetGameCappingState(bool _state) {
  if (ovikAds) ovikAds->SetGameCappingState(_state);
}
void OvikAds::SetCampaignInRowCappingState(bool _state) {
  if (ovikAds) ovikAds->SetCampaignInRowCappingState(_state);
}
void OvikAds::SetCreativeInRowCappingState(bool _state) {
  if (ovikAds) ovikAds->SetCreativeInRowCappingState(_state);
}
void OvikAds::SetGameInRowCappingState(bool _state) {
  if (ovikAds) ovikAds->SetGameInRowCappingState(_state);
}
void OvikAds::SetCampaignMaxLoadsCappingState(bool _state) {
  if (ovikAds) ovikAds->SetCampaignMaxLoadsCappingState(_state);
}
void OvikAds::SetCreativeMaxLoadsCappingState(bool _state) {
  if (ovikAds) ovikAds->SetCreativeMaxLoadsCappingState(_state);
}
void OvikAds::SetGameMaxLoadsCappingState(bool _state) {
  if (ovikAds) ovikAds->SetGameMaxLoadsCappingState(_state);
}
void OvikAds::SetCampaignsCappedByAdType(bool _state) {
  if (ovikAds) ovikAds->SetCampaignsCappedByAdType(_state);
}
void OvikAds::SetCreativeCappedByAdType(bool _state) {
  if (ovikAds) ovikAds->SetCreativeCappedByAdType(_state);
}
void OvikAds::SetGamesCappedByAdType(bool _state) {
  if (ovikAds) ovikAds->SetGamesCappedByAdType(_state);
}
void OvikAds::SetCampaignsInRowLimit(int _limit) {
  if (ovikAds) ovikAds->SetCampaignsInRowLimit(_limit);
}
void OvikAds::SetCreativeInRowLimit(int _limit) {
  if (ovikAds) ovikAds->SetCreativeInRowLimit(_limit);
}
void OvikAds::SetGameInRowLimit(int _limit) {
  if (ovikAds) ovikAds->SetGameInRowLimit(_limit);
}
void OvikAds::SetCappingPerCampaign(int _limit) {
  if (ovikAds) ovikAds->SetCappingPerCampaign(_limit);
}
void OvikAds::SetCappingPerCreative(int _limit) {
  if (ovikAds) ovikAds->SetCappingPerCreative(_limit);
}
void OvikAds::SetCappingPerGame(int _limit) {
  if (ovikAds) ovikAds->SetCappingPerGame(_limit);
}
void OvikAds::SetInstallTrackingUrl(const std::string& _url) {
  if (ovikAds) ovikAds->SetInstallTrackingUrl(_url);
}
void OvikAds::SetSingularEnabled(bool _enabled) {
  if (ovikAds) ovikAds->SetSingularEnabled(_enabled);
}
void OvikAds::Print(const std::string& _tag, const std::string& _message) {
  if (ovikAds) ovikAds->Print(_tag, _message);
}
// Each call is forwarded, even before Init; repeats are not filtered out here.
void OvikAds::TrackInstall() {
  if (ovikAds) ovikAds->TrackInstall();
}
// The facade's spelling starts with a small letter, but the call lands in the back end's
// InitSharedData.
void OvikAds::initSharedData(const std::string& _suite_name) {
  if (ovikAds) ovikAds->InitSharedData(_suite_name);
}

// From here to HidePanel a request made before Init is dropped, not queued: LoadInterstitial
// followed by Init loads nothing, and the caller has to ask again. No return value or log tells of
// the drop.
void OvikAds::LoadInterstitial() {
  if (ovikAds && is_initialized) ovikAds->LoadInterstitial();
}
// Does not check that an ad was loaded; the request goes to the back end either way, and any
// result comes through the events.
void OvikAds::ShowInterstitial() {
  if (ovikAds && is_initialized) ovikAds->ShowInterstitial();
}
void OvikAds::ShowCachedInterstitial() {
  if (ovikAds && is_initialized) ovikAds->ShowCachedInterstitial();
}
void OvikAds::LoadInterstitialVideo() {
  if (ovikAds && is_initialized) ovikAds->LoadInterstitialVideo();
}
void OvikAds::ShowInterstitialVideo() {
  if (ovikAds && is_initialized) ovikAds->ShowInterstitialVideo();
}
void OvikAds::ShowCachedInterstitialVideo() {
  if (ovikAds && is_initialized) ovikAds->ShowCachedInterstitialVideo();
}
void OvikAds::LoadRewardedVideo() {
  if (ovikAds && is_initialized) ovikAds->LoadRewardedVideo();
}
void OvikAds::ShowRewardedVideo() {
  if (ovikAds && is_initialized) ovikAds->ShowRewardedVideo();
}
void OvikAds::ShowCachedRewardedVideo() {
  if (ovikAds && is_initialized) ovikAds->ShowCachedRewardedVideo();
}
void OvikAds::LoadPlayable() {
  if (ovikAds && is_initialized) ovikAds->LoadPlayable();
}
void OvikAds::ShowPlayable() {
  if (ovikAds && is_initialized) ovikAds->ShowPlayable();
}
void OvikAds::ShowCachedPlayable() {
  if (ovikAds && is_initialized) ovikAds->ShowCachedPlayable();
}
void OvikAds::LoadPanel() {
  if (ovikAds && is_initialized) ovikAds->LoadPanel();
}
// Reads the shared offset at the moment of the call, so a change made afterwards takes effect here
// only with the next ShowPanel.
void OvikAds::ShowPanel(bool _animated) {
  if (ovikAds && is_initialized) ovikAds->ShowPanel(_animated, Ads::AdServices::panel_offset);
}
// Gated like the others, which means a hide requested before Init is not remembered and cannot
// cancel a later show.
void OvikAds::HidePanel(bool _animated) {
  if (ovikAds && is_initialized) ovikAds->HidePanel(_animated);
}

// Answers at once without waiting for Init. The caller cannot tell a missing back end from a back
// end that has no model, as both give nullopt.
std::optional<ConversionModel> OvikAds::GetConversionModel() {
  return ovikAds ? ovikAds->GetConversionModel() : std::nullopt;
}

namespace {

// Once initialised, `call` runs on the back end of that moment (if there still is one).
void WhenInitialized(std::function<void(InterfaceNativeBridge&)> call) {
  // Without a back end the call is dropped now, even if one is installed before Init.
  if (!OvikAds::ovikAds) return;
  // Runs the call immediately if the signal is set and nothing waits; otherwise it joins the
  // queue, so calls keep their order even between Init and the drain. An exception from a queued
  // or immediate call is logged by the signal and not passed to the caller.
  OvikAds::initialization_completion.Then([call = std::move(call)](bool) {
    // Checked again because the back end may have been replaced or cleared while the call waited.
    if (OvikAds::ovikAds) call(*OvikAds::ovikAds);
  });
}

// The version of WhenInitialized that returns a value: the result arrives through a task, which
// may be complete already on return. T must be default constructible, since T{} is the answer when
// there is no back end.
template <class T>
engine::Task<T> QueryWhenInitialized(std::function<T(InterfaceNativeBridge&)> query) {
  engine::TaskSource<T> source(FileOperationQueue::Workers());
  if (!OvikAds::ovikAds) {
    // Finishes at once instead of waiting, because Init returns early without a back end and would
    // never set the signal. The empty result looks the same as a genuine empty list or string.
    source.SetResult(T{});
    return source.GetTask();
  }
  // The lambda works on its own copy of `source`, which must complete the same task that GetTask
  // returns below; `mutable` lets it call the setters on that copy.
  OvikAds::initialization_completion.Then([source, query = std::move(query)](bool) mutable {
    try {
      source.SetResult(OvikAds::ovikAds ? query(*OvikAds::ovikAds) : T{});
    } catch (...) {
      // Everything is caught here because the signal's own guard would only log the exception,
      // leaving the task unfinished and its waiter stuck.
      source.SetException(std::current_exception());
    }
  });
  return source.GetTask();
}

}  // namespace

// The text is captured by value, as the reference parameter may be gone by the time the call runs.
void OvikAds::AddFilter(const std::string& _filter) {
  WhenInitialized([_filter](InterfaceNativeBridge& bridge) { bridge.AddFilter(_filter); });
}

// Shares the queue with AddFilter, so adding and then removing the same filter before Init reaches
// the back end in that order.
void OvikAds::RemoveFilter(const std::string& _filter) {
  WhenInitialized([_filter](InterfaceNativeBridge& bridge) { bridge.RemoveFilter(_filter); });
}

// Calls made before Init are not merged: setting "a" and then "b" sends both, with "b" last.
void OvikAds::SetTargetAdCampaign(const std::string& _campaign_id) {
  WhenInitialized([_campaign_id](InterfaceNativeBridge& bridge) { bridge.SetTargetAdCampaign(_campaign_id); });
}

// Queued behind earlier AddFilter and RemoveFilter calls, so the list is read after those changes
// have been sent. Blocking the main thread on this task before the signal has drained would keep
// it from ever finishing.
engine::Task<std::vector<std::string>> OvikAds::GetFilters() {
  // The result type is spelled out because it cannot be deduced from a lambda converted to
  // std::function.
  return QueryWhenInitialized<std::vector<std::string>>(
      [](InterfaceNativeBridge& bridge) { return bridge.GetFilters(); });
}

// Waits in the same queue as SetTargetAdCampaign, so it asks the back end only after an earlier
// set has been delivered.
engine::Task<std::string> OvikAds::GetTargetAdCampaign() {
  return QueryWhenInitialized<std::string>([](InterfaceNativeBridge& bridge) { return bridge.GetTargetAdCampaign(); });
}

}  // namespace Kestrova::OvikAdsPackage
