/*
 * Plays the plug-in for the game's bridge calls with scripted replies. Construct hands out the
 * plug-in's own shared object, so Login and GetCredentialState come back to Answer as instance
 * calls. There the current reply is copied under plugin_mutex_, turned into an answer object and
 * passed to the callback's OnAnswer after the reply's number of frames. A script stays in force
 * for later calls until another replaces it.
 */
#include "platform/apple_sign_in_plugin.h"

#include <memory>
#include <utility>

#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/native_bridge.h"
#include "engine/native_object.h"
#include "engine/native_proxy.h"
#include "platform/frame_delay.h"

ENGINE_REGISTER_CLASS(platform::AppleSignInPlugin, platform::AppleSignInPlugin::kClassName, engine::NativeClass)

namespace platform {

AppleSignInPlugin::AppleSignInPlugin() : RecordingNativeClass(kClassName) {}

void AppleSignInPlugin::ScriptLogin(Reply reply) {
  std::lock_guard<std::mutex> lock(plugin_mutex_);
  login_ = std::move(reply);
}

void AppleSignInPlugin::ScriptCredentialState(Reply reply) {
  std::lock_guard<std::mutex> lock(plugin_mutex_);
  credential_state_ = std::move(reply);
}

engine::NativeObjectRef AppleSignInPlugin::Construct(engine::NativeBridge&, const std::string&,
                                                     const engine::NativeArgs&) {
  return Instance();
}

std::optional<engine::NativeValue> AppleSignInPlugin::Answer(engine::NativeBridge& bridge, const std::string& method,
                                                             const engine::NativeArgs& args, bool on_instance) {
  if (!on_instance || (method != "Login" && method != "GetCredentialState"))
    return RecordingNativeClass::Answer(bridge, method, args, on_instance);
  Reply reply;
  {
    std::lock_guard<std::mutex> lock(plugin_mutex_);
    reply = method == "Login" ? login_ : credential_state_;
  }
  // The callback is the last argument: index 0 for Login, index 1 for GetCredentialState. An empty
  // list is tested first, since size() - 1 would wrap around.
  auto callback = args.empty() ? nullptr
                               : std::dynamic_pointer_cast<engine::NativeProxy>(
                                     engine::NativeArg<engine::NativeObjectRef>(args, args.size() - 1));
  if (!callback || reply.never) return engine::NativeValue{};
  auto answer = std::make_shared<engine::NativeObject>("SignInWithAppleAnswer");
  if (reply.error) answer->SetField("error", *reply.error);
  answer->SetField("state", reply.state);
  answer->SetField("userId", reply.userId);
  answer->SetField("email", reply.email);
  answer->SetField("displayName", reply.displayName);
  if (reply.idToken) answer->SetField("idToken", *reply.idToken);
  // The weak pointer keeps a waiting answer from holding the plug-in alive; once the plug-in is
  // gone, the answer is dropped.
  std::weak_ptr<engine::NativeClass> self = weak_from_this();
  PostAfterFrames(engine::Engine::Current().dispatcher(), reply.frames, [self, callback, answer] {
    if (self.lock()) callback->Invoke("OnAnswer", {engine::NativeObjectRef(answer)});
  });
  return engine::NativeValue{};
}

}  // namespace platform
