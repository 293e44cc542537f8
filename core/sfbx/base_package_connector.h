#pragma once

#include "core/i_consent_package_implementation.h"

namespace Kestrova::SFBX {

// The consent package as ConsentPackage's implementation: forwards to SFBXWrapper::Instance().
class BasePackageConnector : public IConsentPackageImplementation {
 public:
  // Load-time registration: installs a connector in ConsentPackage.
  static void Init();

  bool CanShowSettingsPopup() override;
  Utils::Event<bool>& OnCanShowSettingsValueChanged() override;
  void ShowConsentPopup() override;
  void ShowSettingsPopup() override;
};

}  // namespace Kestrova::SFBX
