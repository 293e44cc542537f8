/*
 * Plays a login library that reports results as text messages to a named object. The game first
 * supplies the object and the callback names, then login or logout turns the scripted reply into a
 * message and posts it through the engine's dispatcher. Scripts and names share one mutex, which
 * is released before a message is posted.
 */
#include "platform/amazon_login_library.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/native_bridge.h"
#include "platform/frame_delay.h"

ENGINE_REGISTER_CLASS(platform::AmazonLoginLibrary, platform::AmazonLoginLibrary::kClassName, engine::NativeClass)

namespace platform {

namespace {

std::string ErrorJson(const AmazonLoginLibrary::Reply& reply) {
  return nlohmann::json{{"error_type", reply.errorType}, {"error_category", reply.errorCategory}}.dump();
}

}  // namespace

AmazonLoginLibrary::AmazonLoginLibrary() : RecordingNativeClass(kClassName) {}

void AmazonLoginLibrary::ScriptLogin(Reply reply) {
  std::lock_guard<std::mutex> lock(library_mutex_);
  login_ = std::move(reply);
}

void AmazonLoginLibrary::ScriptLogout(Reply reply) {
  std::lock_guard<std::mutex> lock(library_mutex_);
  logout_ = std::move(reply);
}

// Callback names are used by position: 0 for success, 1 for cancel, 2 for error. Unless exactly
// three were registered there is no message, and Never gives none either.
std::optional<AmazonLoginLibrary::Message> AmazonLoginLibrary::LoginMessage(const Reply& reply) const {
  std::lock_guard<std::mutex> lock(library_mutex_);
  if (login_names_.size() != 3 || reply.outcome == Outcome::Never) return std::nullopt;
  switch (reply.outcome) {
    case Outcome::Success: {
      const nlohmann::json user = {
          {"email", "player@example.test"}, {"user_id", "amzn1.account.STANDIN"}, {"user_name", "Stand-in Player"}};
      return Message{object_, login_names_[0],
                     nlohmann::json{{"access_token", reply.accessToken}, {"user", user}}.dump()};
    }
    case Outcome::GarbledSuccess:
      // Garbled success still goes to the success callback, so it is the game's parsing of the
      // text that gets exercised.
      return Message{object_, login_names_[0], kGarbledText};
    case Outcome::Cancel:
      return Message{object_, login_names_[1], nlohmann::json{{"description", reply.description}}.dump()};
    case Outcome::Error:
      return Message{object_, login_names_[2], ErrorJson(reply)};
    default:
      return Message{object_, login_names_[2], kGarbledText};
  }
}

// Logout has two names, success then error. It has no cancel callback, so a Cancel reply falls to
// the default and sends garbled text to the error callback.
std::optional<AmazonLoginLibrary::Message> AmazonLoginLibrary::LogoutMessage(const Reply& reply) const {
  std::lock_guard<std::mutex> lock(library_mutex_);
  if (logout_names_.size() != 2 || reply.outcome == Outcome::Never) return std::nullopt;
  switch (reply.outcome) {
    case Outcome::Success:
    case Outcome::GarbledSuccess:
      return Message{object_, logout_names_[0], "signed out"};
    case Outcome::Error:
      return Message{object_, logout_names_[1], ErrorJson(reply)};
    default:
      return Message{object_, logout_names_[1], kGarbledText};
  }
}

void AmazonLoginLibrary::SendAfter(std::optional<Message> message, int frames) {
  if (!message) return;
  // The posted task holds only a weak reference, so waiting for its frames does not keep this
  // object alive. If the object is gone by then, the message is dropped.
  std::weak_ptr<engine::NativeClass> self = weak_from_this();
  PostAfterFrames(engine::Engine::Current().dispatcher(), frames, [self, message = std::move(*message)] {
    if (self.lock()) engine::Engine::Current().nativeBridge().SendMessage(message.object, message.method, message.text);
  });
}

// True means a message was posted, not that it has arrived; false means the names are not set or
// the outcome is Never.
bool AmazonLoginLibrary::SendLoginAnswer(const Reply& reply) {
  auto message = LoginMessage(reply);
  if (!message) return false;
  SendAfter(std::move(message), 0);
  return true;
}

bool AmazonLoginLibrary::SendLogoutAnswer(const Reply& reply) {
  auto message = LogoutMessage(reply);
  if (!message) return false;
  SendAfter(std::move(message), 0);
  return true;
}

std::optional<engine::NativeValue> AmazonLoginLibrary::Answer(engine::NativeBridge& bridge, const std::string& method,
                                                              const engine::NativeArgs& args, bool on_instance) {
  if (method == "initWrapper") {
    std::lock_guard<std::mutex> lock(library_mutex_);
    // The receiving object's name is the second argument; the first is not read.
    object_ = engine::NativeArg<std::string>(args, 1);
    return engine::NativeValue{};
  }
  if (method == "setLoginCallbackNames" || method == "setLogoutCallbackNames") {
    // The names are gathered before locking and replace the earlier list whole, whatever their
    // number. The count is checked only when a message is built.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < args.size(); ++i) names.push_back(engine::NativeArg<std::string>(args, i));
    std::lock_guard<std::mutex> lock(library_mutex_);
    (method == "setLoginCallbackNames" ? login_names_ : logout_names_) = std::move(names);
    return engine::NativeValue{};
  }
  if (method == "login" || method == "logout") {
    Reply reply;
    {
      // The reply is copied in its own scope because LoginMessage and LogoutMessage lock the same
      // non-recursive mutex; calling them with it held would deadlock.
      std::lock_guard<std::mutex> lock(library_mutex_);
      reply = method == "login" ? login_ : logout_;
    }
    SendAfter(method == "login" ? LoginMessage(reply) : LogoutMessage(reply), reply.frames);
    return engine::NativeValue{};
  }
  return RecordingNativeClass::Answer(bridge, method, args, on_instance);
}

}  // namespace platform
