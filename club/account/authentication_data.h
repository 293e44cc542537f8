#pragma once

#include <optional>
#include <set>
#include <string>

#include "core/utils/shared_event.h"

namespace Kestrova::Subscription::Account {

// The club account of this device: signed in or not, the back end's pseudonymous id of the
// account, whether the back end counts it as anonymous and whether a feedback e-mail was given.
// Every value lives in a cache, in SavedData and in the native store of the tools bridge; reads come
// from the cache (filled from SavedData on first use), writes go to all three. Init, once per run,
// takes the native store's answers as the truth. The pseudo id is a credential: SavedData keeps it
// enciphered with the core's cipher, and it is never logged. Static; main thread (handlers may be
// added and removed from any thread).
class AuthenticationData {
 public:
  static constexpr const char* SUBSCRIPTION_SIGNED_IN = "subscription_signed_in";
  static constexpr const char* SUBSCRIPTION_PSEUDO_ID = "subscription_pseudo_id";
  static constexpr const char* SUBSCRIPTION_ANONYMOUS_USER = "subscription_anonymous_user";
  static constexpr const char* SUBSCRIPTION_EMAIL_ADDED = "subscription_email_added";
  static constexpr const char* DEVICE_ID = "00000";

  // Only the stored text "1" reads true.
  static bool signed_in();
  static bool anonymous_user();
  static bool email_added();
  // The empty text when there is no account.
  static std::string pseudo_id();
  // The id sent in the form field "deviceId": the same on every device.
  static std::string device_id() { return DEVICE_ID; }

  // Every assignment writes the cache, SavedData and the native store (without a tools bridge the
  // native write is skipped, and logged) and, for the three flags, raises its event with the
  // value, also when it does not change.
  static void SetSignedIn(bool value);
  static void SetAnonymousUser(bool value);
  static void SetEmailAdded(bool value);
  static void SetPseudoId(const std::string& value);

  static Utils::SharedEvent<bool> OnSignedInStateChanged;
  static Utils::SharedEvent<bool> OnAnonymousUserValueChanged;
  static Utils::SharedEvent<bool> OnEmailAddedValueChanged;

  // Asks the native store for the four values; each answer arrives later and is assigned as above.
  // A key the native store lacks keeps the value SavedData had (which is then written back to the
  // native store); the answer for a key assigned since Init began is dropped.
  static void Init();

  static void ResetForTests();

 private:
  enum class Key { SignedIn, AnonymousUser, EmailAdded, PseudoId };
  struct KeyInfo {
    const char* name;
    const char* fallback;
  };
  static KeyInfo Info(Key key);
  static std::optional<std::string>& Cache(Key key);
  // The cached text of a key, read from SavedData on first use.
  static const std::string& Cached(Key key);
  static void Assign(Key key, const std::string& text);
  static void OnNativeAnswer(Key key, int generation, const std::string& answer);
  static void WriteNative(const char* key, const std::string& text);
  static std::string ReadStoredPseudoId();

  static std::optional<std::string> _db_signed_in;
  static std::optional<std::string> _db_anonymous_user;
  static std::optional<std::string> _db_email_added;
  static std::optional<std::string> _pseudo_id;
  // The keys assigned by a writer since the last Init began.
  static std::set<Key> assigned_since_init_;
  static int init_generation_;
};

}  // namespace Kestrova::Subscription::Account
