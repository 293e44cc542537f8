/*
 * Plays the Google sign-in plug-in with scripted outcomes. The game fills a configuration object
 * and passes it to setConfiguration, then calls signIn or signInSilently with a nonce and a
 * listener. AnswerSignIn turns the scripted reply into one listener call, building an identity
 * token for a signed-in user, and delivers it at once, on a native thread or when
 * ReleaseHeldReplies is called. Scripts, configuration, held replies and the code counter share
 * plugin_mutex_, which is not held while a listener runs.
 */
#include "platform/google_sign_in_plugin.h"

#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/class_registry.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/native_bridge.h"
#include "engine/native_proxy.h"

ENGINE_REGISTER_CLASS(platform::GoogleSignInPlugin, platform::GoogleSignInPlugin::kClassName, engine::NativeClass)

namespace platform {

namespace {

// The configuration record, with the plug-in's other options at their defaults.
class GoogleSignInConfigurationClass : public engine::NativeClass {
 public:
  // Each field gets a value of its own type here, so setConfiguration can read the five it needs
  // even when the caller set none of them.
  engine::NativeObjectRef Construct(engine::NativeBridge&, const std::string& class_name,
                                    const engine::NativeArgs&) override {
    auto object = std::make_shared<engine::NativeObject>(class_name);
    object->SetField("webClientId", std::string());
    object->SetField("requestEmail", false);
    object->SetField("requestIdToken", false);
    object->SetField("requestAuthCode", false);
    object->SetField("useGameSignIn", false);
    object->SetField("forceTokenRefresh", false);
    object->SetField("hidePopups", false);
    object->SetField("accountName", std::string());
    return object;
  }
};

// Encodes bytes in the URL alphabet without padding. The byte 0x4D (01001101) gives 010011, "T",
// and its last two bits, filled up with zeros to 010000, give "Q": the text is "TQ".
std::string Base64Url(const std::string& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string text;
  std::uint32_t bits = 0;
  int count = 0;
  for (unsigned char c : bytes) {
    // Bits already written are not cleared. They drift out at the top of the 32 bits, and the 0x3F
    // mask hides them until then; at most 12 bits are waiting at a time.
    bits = (bits << 8) | c;
    count += 8;
    while (count >= 6) {
      count -= 6;
      text.push_back(kAlphabet[(bits >> count) & 0x3F]);
    }
  }
  if (count > 0) text.push_back(kAlphabet[(bits << (6 - count)) & 0x3F]);
  return text;
}

}  // namespace

}  // namespace platform

// The class lives in the unnamed namespace above, so it can be registered only from this source
// file.
ENGINE_REGISTER_CLASS(platform::GoogleSignInConfigurationClass, platform::GoogleSignInPlugin::kConfigurationClass,
                      engine::NativeClass)

namespace platform {

GoogleSignInPlugin::GoogleSignInPlugin() : RecordingNativeClass(kClassName) {}

void GoogleSignInPlugin::ScriptSignIn(Reply reply) {
  std::lock_guard<std::mutex> lock(plugin_mutex_);
  sign_in_ = std::move(reply);
}

void GoogleSignInPlugin::ScriptSignInSilently(Reply reply) {
  std::lock_guard<std::mutex> lock(plugin_mutex_);
  sign_in_silently_ = std::move(reply);
}

std::size_t GoogleSignInPlugin::ReleaseHeldReplies() {
  std::vector<std::function<void()>> held;
  {
    std::lock_guard<std::mutex> lock(plugin_mutex_);
    // The list is emptied under the lock and run outside it. A listener that signs in again can
    // therefore add a new held reply, which waits for the next release and is not in the returned
    // count.
    held.swap(held_replies_);
  }
  for (auto& reply : held) reply();
  return held.size();
}

std::optional<GoogleSignInPlugin::Configuration> GoogleSignInPlugin::configuration() const {
  std::lock_guard<std::mutex> lock(plugin_mutex_);
  return configuration_;
}

// Joins header, payload and a fixed third part with dots, in the shape of a JWT. The expiry is cut
// to whole seconds, so 1000.9 becomes 1000.
std::string GoogleSignInPlugin::IdToken(const std::string& audience, double expires_at_unix_seconds,
                                        const std::string& nonce, const std::string& email) {
  const nlohmann::json header = {{"alg", "RS256"}, {"typ", "JWT"}};
  const nlohmann::json payload = {{"iss", "https://accounts.google.com"},
                                  {"aud", audience},
                                  {"exp", static_cast<std::int64_t>(expires_at_unix_seconds)},
                                  {"nonce", nonce},
                                  {"email", email}};
  return Base64Url(header.dump()) + "." + Base64Url(payload.dump()) + ".standin-signature";
}

std::optional<engine::NativeValue> GoogleSignInPlugin::Answer(engine::NativeBridge& bridge, const std::string& method,
                                                              const engine::NativeArgs& args, bool on_instance) {
  if (method == "setConfiguration") {
    const auto object = engine::NativeArg<engine::NativeObjectRef>(args, 0);
    // A null object leaves the earlier configuration in force.
    if (!object) return engine::NativeValue{};
    Configuration given;
    given.webClientId = engine::FromNativeValue<std::string>(object->GetField("webClientId"));
    given.requestEmail = engine::FromNativeValue<bool>(object->GetField("requestEmail"));
    given.requestIdToken = engine::FromNativeValue<bool>(object->GetField("requestIdToken"));
    given.requestAuthCode = engine::FromNativeValue<bool>(object->GetField("requestAuthCode"));
    given.useGameSignIn = engine::FromNativeValue<bool>(object->GetField("useGameSignIn"));
    std::lock_guard<std::mutex> lock(plugin_mutex_);
    configuration_ = given;
    return engine::NativeValue{};
  }
  if (method == "signIn" || method == "signInSilently") {
    Reply reply;
    {
      std::lock_guard<std::mutex> lock(plugin_mutex_);
      // Copied so that a script set while this call is being answered cannot change it halfway.
      reply = method == "signIn" ? sign_in_ : sign_in_silently_;
    }
    return AnswerSignIn(bridge, reply, args);
  }
  return RecordingNativeClass::Answer(bridge, method, args, on_instance);
}

std::optional<engine::NativeValue> GoogleSignInPlugin::AnswerSignIn(engine::NativeBridge& bridge, const Reply& reply,
                                                                    const engine::NativeArgs& args) {
  // Thrown before the listener is looked up, so the caller gets the exception even when it passed
  // no listener.
  if (reply.outcome == Outcome::Throws) throw engine::NativeException("the sign-in activity could not start");
  if (reply.outcome == Outcome::Never) return engine::NativeValue{};
  // Argument 0 is the nonce, argument 1 the listener.
  auto listener = std::dynamic_pointer_cast<engine::NativeProxy>(engine::NativeArg<engine::NativeObjectRef>(args, 1));
  if (!listener) return engine::NativeValue{};
  std::string method;
  engine::NativeArgs answer;
  switch (reply.outcome) {
    case Outcome::User: {
      std::string code;
      std::string audience;
      {
        std::lock_guard<std::mutex> lock(plugin_mutex_);
        // A scripted code leaves the counter alone; otherwise the counter goes up first, so
        // generated codes differ from one another.
        code = reply.authCode ? *reply.authCode : "standin-auth-code-" + std::to_string(++issued_codes_);
        // A scripted audience wins, then the configured client id; before any setConfiguration it
        // is empty.
        audience = reply.audience ? *reply.audience : configuration_ ? configuration_->webClientId : std::string();
      }
      // The call comes on the game's main thread, where the engine's clock is at hand.
      const double expires_at = engine::Engine::Current().clock().UtcNow().ToUnixSeconds() + reply.lifetimeSeconds;
      // Normally the caller's nonce comes back in the token; a scripted one replaces it, which
      // lets a test produce a mismatch.
      const std::string nonce = reply.nonce ? *reply.nonce : engine::NativeArg<std::string>(args, 0);
      method = "onSignedIn";
      answer = {code, reply.email, IdToken(audience, expires_at, nonce, reply.email)};
      break;
    }
    case Outcome::NoUser:
      method = "onNoUser";
      break;
    case Outcome::Faulted:
      method = "onFailed";
      answer = {std::string("DEVELOPER_ERROR")};
      break;
    // Never and Throws have already left the method above, so they do not end up as a
    // cancellation.
    default:
      method = "onCancelled";
      break;
  }
  // Holds its own copies of the listener and the finished answer, so it can run long after this
  // call. A held token's lifetime therefore counts from the sign-in call, not from its release.
  auto deliver = [listener, method, answer] { listener->Invoke(method, answer); };
  switch (reply.timing) {
    case Timing::Immediately:
      // The listener runs before signIn returns to its caller.
      deliver();
      break;
    case Timing::Held: {
      std::lock_guard<std::mutex> lock(plugin_mutex_);
      held_replies_.push_back(std::move(deliver));
      break;
    }
    case Timing::OtherThread:
      RunOnNativeThread(std::move(deliver));
      break;
  }
  return engine::NativeValue{};
}

}  // namespace platform
