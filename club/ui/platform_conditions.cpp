#include "club/ui/is_amazon_condition.h"
#include "club/ui/is_android_condition.h"
#include "club/ui/is_editor_condition.h"
#include "club/ui/is_ios_condition.h"

#include "engine/application.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/game_settings.h"
#include "engine/object.h"

// The four platform conditions answer from the engine's platform and, for the store, the game's
// setting "store_build" ("google" unless the build is for the Amazon store).
namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(IsEditorCondition);
ENGINE_REGISTER_COMPONENT(IsIOSCondition);
ENGINE_REGISTER_COMPONENT(IsAndroidCondition);
ENGINE_REGISTER_COMPONENT(IsAmazonCondition);

bool IsEditorCondition::GetValue() { return engine::GetApplication().isEditor(); }

bool IsIOSCondition::GetValue() { return engine::GetApplication().platform == engine::RuntimePlatform::IPhonePlayer; }

bool IsAndroidCondition::GetValue() { return engine::GetApplication().platform == engine::RuntimePlatform::Android; }

bool IsAmazonCondition::GetValue() {
  return IsAndroidCondition::GetValue() &&
         engine::Engine::Current().gameSettings().GetString("store_build", "google") == "amazon";
}

}  // namespace Kestrova::Subscription::UI
