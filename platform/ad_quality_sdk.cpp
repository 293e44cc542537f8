/*
 * Answers an SDK's initialize call by invoking a callback proxy found inside the configuration
 * object passed to it. Script installs the reaction that makes this answer, and the constructor
 * installs a succeeding one, so an unscripted instance still replies.
 */
#include "platform/ad_quality_sdk.h"

#include <memory>

#include "engine/class_registry.h"
#include "engine/native_bridge.h"
#include "engine/native_proxy.h"

ENGINE_REGISTER_CLASS(platform::AdQualitySdk, platform::AdQualitySdk::kClassName, engine::NativeClass)

namespace platform {

namespace {

// The configuration record is a plain data class.
class AdQualityConfigClass : public engine::NativeClass {};

}  // namespace

}  // namespace platform

ENGINE_REGISTER_CLASS(platform::AdQualityConfigClass, platform::AdQualitySdk::kConfigClass, engine::NativeClass)
// The name the self-tests look the SDK up by.
ENGINE_REGISTER_CLASS(platform::AdQualityConfigClass, "ISAdQualityConfig")

namespace platform {

AdQualitySdk::AdQualitySdk() : RecordingNativeClass(kClassName) { Script(Behaviour::Succeed); }

// The reaction runs after this function has returned, so it captures the behaviour and both texts
// by value. The texts are used only for Fail.
void AdQualitySdk::Script(Behaviour behaviour, Timing timing, std::string error_name, std::string message) {
  ScriptReaction(
      "initialize",
      [behaviour, error_name, message](engine::NativeBridge& bridge, const engine::NativeArgs& args) {
        // The config is the second argument, after the app key. A short argument list, a null
        // config or a callback that is not a proxy gives no answer.
        if (behaviour == Behaviour::StaySilent || args.size() < 2) return;
        const auto config = engine::NativeArg<engine::NativeObjectRef>(args, 1);
        if (!config) return;
        const auto callback = engine::FromNativeValue<engine::NativeObjectRef>(config->GetField("adQualityInitCallback"));
        auto proxy = std::dynamic_pointer_cast<engine::NativeProxy>(callback);
        if (!proxy) return;
        if (behaviour == Behaviour::Succeed) {
          proxy->Invoke(bridge, "adQualitySdkInitSuccess", {});
        } else {
          proxy->Invoke(bridge, "adQualitySdkInitFailed", {error_name, message});
        }
      },
      timing);
}

}  // namespace platform
