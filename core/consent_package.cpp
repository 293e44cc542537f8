/*
 * Static front for a consent implementation that is installed at run time. Each call is forwarded
 * to the shared implementation, and without one the queries and subscriptions quietly return
 * neutral values while the popup calls log an error. Install the implementation before
 * subscribing, because nothing is kept here to be passed on later.
 */
#include "core/consent_package.h"

#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"

namespace Kestrova {

// Null until an implementation is set, so every method checks it before use.
std::shared_ptr<IConsentPackageImplementation> ConsentPackage::impl;

ENGINE_ON_STARTUP_RESET(&ConsentPackage::ResetForTests);

void ConsentPackage::SetConsentPackageImplementation(std::shared_ptr<IConsentPackageImplementation> _impl) {
  // Setting null uninstalls the current one. Handlers live in the implementation's own event, so
  // they do not move to a replacement.
  impl = std::move(_impl);
}

bool ConsentPackage::CanShowSettingsPopup() { return impl && impl->CanShowSettingsPopup(); }

int ConsentPackage::AddOnCanShowSettingsValueChanged(std::function<void(bool)> callback) {
  // With no implementation the callback is discarded and the returned id is 0.
  return impl ? impl->OnCanShowSettingsValueChanged().Add(std::move(callback)) : 0;
}

void ConsentPackage::RemoveOnCanShowSettingsValueChanged(int id) {
  // The id is looked up in the implementation installed now, so it has meaning only while the one
  // that issued it stays in place.
  if (impl) impl->OnCanShowSettingsValueChanged().Remove(id);
}

void ConsentPackage::ShowConsentPopup() {
  // A missing popup would otherwise go unnoticed by the caller, as the method returns nothing.
  if (!impl) {
    engine::Engine::Current().log().Error("ConsentPackage.ShowConsentPopup - no consent package installed");
    return;
  }
  impl->ShowConsentPopup();
}

void ConsentPackage::ShowSettingsPopup() {
  if (!impl) {
    engine::Engine::Current().log().Error("ConsentPackage.ShowSettingsPopup - no consent package installed");
    return;
  }
  impl->ShowSettingsPopup();
}

}  // namespace Kestrova
