/*
 * Keeps four account texts in step across an in-memory cache, SavedData and the native store. The
 * public setters and the native answers both end in Assign, which updates the cache, then
 * SavedData, then the native store, and raises a flag's event last, so a handler that reads back
 * sees the new value. Init starts one asynchronous read per key, and OnNativeAnswer uses
 * init_generation_ and assigned_since_init_ to decide whether an answer still counts. Flags travel
 * as the texts "1" and "0"; the pseudo id is enciphered only for SavedData.
 */
#include "club/account/authentication_data.h"

#include <array>
#include <exception>

#include "core/cryptography/aes.h"
#include "core/saved_data.h"
#include "core/tools/ovik_tools.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"

namespace Kestrova::Subscription::Account {

namespace {

// The default handed to the native store's reads: no stored value can equal it, so it tells a key
// the native store lacks from a stored "0" or empty text.
constexpr const char* kNotInNativeStore = "\x01not in the native store\x01";

}  // namespace

std::optional<std::string> AuthenticationData::_db_signed_in;
std::optional<std::string> AuthenticationData::_db_anonymous_user;
std::optional<std::string> AuthenticationData::_db_email_added;
std::optional<std::string> AuthenticationData::_pseudo_id;
std::set<AuthenticationData::Key> AuthenticationData::assigned_since_init_;
int AuthenticationData::init_generation_ = 0;
Utils::SharedEvent<bool> AuthenticationData::OnSignedInStateChanged{"AuthenticationData.OnSignedInStateChanged"};
Utils::SharedEvent<bool> AuthenticationData::OnAnonymousUserValueChanged{
    "AuthenticationData.OnAnonymousUserValueChanged"};
Utils::SharedEvent<bool> AuthenticationData::OnEmailAddedValueChanged{"AuthenticationData.OnEmailAddedValueChanged"};

AuthenticationData::KeyInfo AuthenticationData::Info(Key key) {
  switch (key) {
    case Key::SignedIn:
      return {SUBSCRIPTION_SIGNED_IN, "0"};
    case Key::AnonymousUser:
      return {SUBSCRIPTION_ANONYMOUS_USER, "0"};
    case Key::EmailAdded:
      return {SUBSCRIPTION_EMAIL_ADDED, "0"};
    case Key::PseudoId:
      break;
  }
  // PseudoId leaves the switch by its break and is served here, so no path runs off the end of the
  // function.
  return {SUBSCRIPTION_PSEUDO_ID, ""};
}

// Returns a reference to the static slot itself, so that Cached can fill it and Assign can
// overwrite it.
std::optional<std::string>& AuthenticationData::Cache(Key key) {
  switch (key) {
    case Key::SignedIn:
      return _db_signed_in;
    case Key::AnonymousUser:
      return _db_anonymous_user;
    case Key::EmailAdded:
      return _db_email_added;
    case Key::PseudoId:
      break;
  }
  return _pseudo_id;
}

const std::string& AuthenticationData::Cached(Key key) {
  std::optional<std::string>& cache = Cache(key);
  // An empty optional means "not read yet". A slot that holds the empty text is a known value and
  // is not read again.
  if (!cache)
    cache = key == Key::PseudoId ? ReadStoredPseudoId() : SavedData::GetString(Info(key).name, Info(key).fallback);
  return *cache;
}

// SavedData holds the id enciphered. A text that does not decipher to a value enciphering back to
// it is an id stored in the clear by an earlier version: it is taken as it is and stored enciphered.
std::string AuthenticationData::ReadStoredPseudoId() {
  const std::string stored = SavedData::GetString(SUBSCRIPTION_PSEUDO_ID, "");
  if (stored.empty()) return stored;
  try {
    std::string plain = Cryptography::AES::Decrypt(stored);
    // Deciphering may happen to succeed on a clear text, so the result must also encipher back to
    // exactly the stored text. This relies on Encrypt giving the same output for the same input.
    if (Cryptography::AES::Encrypt(plain) == stored) return plain;
  } catch (const std::exception&) {
  }
  // When Encrypt throws, SetString is not reached: SavedData keeps its text, the caller still gets
  // the id, and the conversion is tried again the next time the cache has to be filled.
  try {
    SavedData::SetString(SUBSCRIPTION_PSEUDO_ID, Cryptography::AES::Encrypt(stored));
  } catch (const std::exception& e) {
    engine::GetLog().Error(std::string("AuthenticationData.pseudo_id: the stored id could not be enciphered: ") +
                           e.what());
  }
  return stored;
}

bool AuthenticationData::signed_in() { return Cached(Key::SignedIn) == "1"; }
bool AuthenticationData::anonymous_user() { return Cached(Key::AnonymousUser) == "1"; }
bool AuthenticationData::email_added() { return Cached(Key::EmailAdded) == "1"; }
std::string AuthenticationData::pseudo_id() { return Cached(Key::PseudoId); }

void AuthenticationData::SetSignedIn(bool value) {
  // The key is marked here and not in Assign, because OnNativeAnswer also goes through Assign and
  // its values must not count as a writer's.
  assigned_since_init_.insert(Key::SignedIn);
  Assign(Key::SignedIn, value ? "1" : "0");
}

void AuthenticationData::SetAnonymousUser(bool value) {
  assigned_since_init_.insert(Key::AnonymousUser);
  Assign(Key::AnonymousUser, value ? "1" : "0");
}

void AuthenticationData::SetEmailAdded(bool value) {
  assigned_since_init_.insert(Key::EmailAdded);
  Assign(Key::EmailAdded, value ? "1" : "0");
}

void AuthenticationData::SetPseudoId(const std::string& value) {
  assigned_since_init_.insert(Key::PseudoId);
  Assign(Key::PseudoId, value);
}

void AuthenticationData::Assign(Key key, const std::string& text) {
  const char* name = Info(key).name;
  Cache(key) = text;
  if (key == Key::PseudoId) {
    // Never in the clear: an id that cannot be enciphered is not stored.
    try {
      // The empty text is stored as it is, which matches ReadStoredPseudoId: it returns an empty
      // stored text without deciphering it.
      SavedData::SetString(name, text.empty() ? text : Cryptography::AES::Encrypt(text));
    } catch (const std::exception& e) {
      engine::GetLog().Error(std::string("AuthenticationData.SetPseudoId: the id could not be enciphered: ") +
                             e.what());
    }
  } else {
    SavedData::SetString(name, text);
  }
  WriteNative(name, text);
  const bool flag = text == "1";
  switch (key) {
    case Key::SignedIn:
      OnSignedInStateChanged.Invoke(flag);
      break;
    case Key::AnonymousUser:
      OnAnonymousUserValueChanged.Invoke(flag);
      break;
    case Key::EmailAdded:
      OnEmailAddedValueChanged.Invoke(flag);
      break;
    case Key::PseudoId:
      break;
  }
}

void AuthenticationData::WriteNative(const char* key, const std::string& text) {
  Tools::OvikTools* tools = Tools::OvikTools::instance.get();
  if (!tools) {
    engine::GetLog().Warning(std::string("AuthenticationData: no tools bridge; \"") + key +
                             "\" is not written to the native store");
    return;
  }
  tools->SetValueAsync(key, text);
}

void AuthenticationData::Init() {
  Tools::OvikTools* tools = Tools::OvikTools::instance.get();
  if (!tools) {
    engine::GetLog().Warning("AuthenticationData.Init: no tools bridge; the stored account stays");
    return;
  }
  assigned_since_init_.clear();
  // The mark set is emptied and the number raised before the first request goes out. If a second
  // Init raises the number from 1 to 2, answers still under way with 1 are dropped and only those
  // carrying 2 are assigned.
  const int generation = ++init_generation_;
  for (Key key : {Key::SignedIn, Key::AnonymousUser, Key::PseudoId, Key::EmailAdded}) {
    // Key and generation are captured by value, since the answer may come after Init has returned.
    tools->GetValueAsync(
        Info(key).name, [key, generation](const std::string& answer) { OnNativeAnswer(key, generation, answer); },
        kNotInNativeStore);
  }
}

void AuthenticationData::OnNativeAnswer(Key key, int generation, const std::string& answer) {
  // A later Init asks again, and a writer's value since Init began is newer than the native one.
  if (generation != init_generation_ || assigned_since_init_.count(key)) return;
  if (answer == kNotInNativeStore) {
    // Cached returns the cache's own string, so Assign copies the slot onto itself, which
    // std::string allows. The call still writes both stores and raises the flag's event.
    Assign(key, Cached(key));
    return;
  }
  // A flag is reduced to the two known texts, so "true" or an empty answer becomes "0". The pseudo
  // id is passed on unchanged.
  Assign(key, key == Key::PseudoId ? answer : answer == "1" ? "1" : "0");
}

void AuthenticationData::ResetForTests() {
  _db_signed_in.reset();
  _db_anonymous_user.reset();
  _db_email_added.reset();
  _pseudo_id.reset();
  assigned_since_init_.clear();
  // The number goes up instead of back to 0. After a return to 0 the next Init would use 1 again
  // and accept a late answer to an earlier Init that also had 1.
  ++init_generation_;
  OnSignedInStateChanged.Clear();
  OnAnonymousUserValueChanged.Clear();
  OnEmailAddedValueChanged.Clear();
}

ENGINE_ON_STARTUP_RESET(&AuthenticationData::ResetForTests);

}  // namespace Kestrova::Subscription::Account
