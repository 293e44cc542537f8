// Scene links of the play object: a click opens another scene, or the club screen over the game.

#include "club/config/subscription_data_config.h"
#include "club/screens/subscription_manager.h"
#include "core/saved_data.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/text/text_mesh.h"
#include "framework/game_manager.h"
#include "framework/play_obj.h"
#include "framework/warning_popup.h"

namespace Vantor {

namespace {

using Kestrova::Subscription::Config::SubscriptionDataConfig;

void OpenClubScene(engine::Engine& engine) {
  // A configuration loaded from the cache may be stale: ask the server again.
  if (!SubscriptionDataConfig::isLoadedFromServer && SubscriptionDataConfig::instance)
    SubscriptionDataConfig::ReloadServerConfig();
  if (!SubscriptionDataConfig::isLoaded) return;
  engine.scenes().LoadScene(Kestrova::Subscription::SubscriptionManager::SubscriptionManager::SUBSCRIPTION_SCENE_NAME(),
                            engine::LoadSceneMode::Additive);
}

void WarnNoConnection() {
  WarningPopup* popup = WarningPopup::InScene();
  if (!popup) return;
  std::string text = Kestrova::SavedData::GetString(PlayObj::NO_CONNECTION_TEXT_KEY, "");
  if (text.empty()) text = PlayObj::NO_CONNECTION_FALLBACK_TEXT;
  if (auto* mesh = popup->object().GetComponentInChildren<engine::TextMesh>(true)) mesh->text = text;
  popup->ShowWarning(true);
}

}  // namespace

void PlayObj::LoadSceneLink() {
  if (sceneLink.empty()) return;
  if (sceneLink != CLUB_LINK) {
    GameManager::TryLoadSceneViaTemplate(sceneLink);
    return;
  }
  auto& engine = engine::Engine::Current();
  if (engine.application().internetReachability != engine::NetworkReachability::NotReachable)
    OpenClubScene(engine);
  else
    WarnNoConnection();
}

}  // namespace Vantor
