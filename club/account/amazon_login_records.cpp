/*
 * Builds one-line text forms of the Amazon answer records; a member the answer lacked leaves
 * nothing after its label.
 */
#include "club/account/amazon_login_records.h"

namespace Kestrova::Subscription::Amazon {

std::string User::ToString() const { return "email: " + email + " user_id:" + user_id + " user_name: " + user_name; }

std::string AuthCancellation::ToString() const { return "description: " + description; }

std::string AuthError::ToString() const { return "Type: " + error_type + ", Category: " + error_category; }

}  // namespace Kestrova::Subscription::Amazon
