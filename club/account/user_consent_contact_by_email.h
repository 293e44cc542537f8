#pragma once

#include "core/config/config_record.h"

namespace Kestrova::Subscription::Account {

// (type, key, default) of every member; see core/config/config_record.h.
#define KESTROVA_SUBSCRIPTION_USER_CONSENT_CONTACT_BY_EMAIL_FIELDS(F) F(bool, consentToContactByEmail, false)

// Whether the user agreed to be contacted by e-mail; a back-end record no request produces yet.
struct UserConsentContactByEmail {
  KESTROVA_CONFIG_RECORD(UserConsentContactByEmail, KESTROVA_SUBSCRIPTION_USER_CONSENT_CONTACT_BY_EMAIL_FIELDS)
};

}  // namespace Kestrova::Subscription::Account
