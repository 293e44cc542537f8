/*
 * Passes consent requests on to the shared SFBXWrapper and keeps no state of its own.
 */
#include "core/sfbx/base_package_connector.h"

#include <memory>

#include "core/consent_package.h"
#include "core/sfbx/sfbx_wrapper.h"

namespace Kestrova::SFBX {

void BasePackageConnector::Init() {
  ConsentPackage::SetConsentPackageImplementation(std::make_shared<BasePackageConnector>());
}

bool BasePackageConnector::CanShowSettingsPopup() { return SFBXWrapper::Instance().CanShowSettingsPopup(); }

// The reference points into the current wrapper instance and is invalid once that instance is
// reset.
Utils::Event<bool>& BasePackageConnector::OnCanShowSettingsValueChanged() {
  return SFBXWrapper::Instance().OnCanShowSettingsValueChanged;
}

// The wrapper's success result is dropped, so callers do not learn whether the popup was shown.
void BasePackageConnector::ShowConsentPopup() { SFBXWrapper::Instance().TryShowConsentPopup(); }

void BasePackageConnector::ShowSettingsPopup() { SFBXWrapper::Instance().TryShowSettingsPopup(); }

}  // namespace Kestrova::SFBX
