#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "framework/play_obj.h"

namespace Kestrova::ScriptedAnimations {
class ScriptedAnimation;
}

namespace Vantor {

// Shows one status value as a filling indicator, lets it fall by `lifetime` per hour while the scene
// runs, and shows or hides play objects by value rules. While a bar is live, StatusBarController reads
// and raises the bar's value, so a raise is never lost when the bar stores its own value.
class StatusBar : public engine::Component {
  ENGINE_CLASS(StatusBar, engine::Component)

 public:
  struct PlayObjRules {
    engine::Handle<PlayObj> playObj;
    int value = 0;  // percent
    PlayObj::VisibilityAction action = PlayObj::VisibilityAction::Show;
  };

  std::string id;
  float lifetime = 0;
  float initialValue = 0;
  engine::Handle<engine::Object> indicator;

  float m_value = 0;
  float m_milisecondsLifetime = 0;
  float m_secondsLifetime = 0;
  bool m_hasAnimator = false;
  std::string m_dataKey;
  engine::Handle<Kestrova::ScriptedAnimations::ScriptedAnimationController> m_animationController;
  std::shared_ptr<Kestrova::ScriptedAnimations::ScriptedAnimation> m_stateAnimation;
  std::vector<PlayObjRules> valueIsHigherThan;
  std::vector<PlayObjRules> isSpecificValue;

  static void Describe(engine::ComponentBuilder<StatusBar>& d) {
    d.Field("id", &StatusBar::id)
        .Field("lifetime", &StatusBar::lifetime)
        .Field("initialValue", &StatusBar::initialValue)
        .Field("indicator", &StatusBar::indicator)
        .Method("SaveState", &StatusBar::SaveState);
  }

  // Registers the play object's status rules that name this bar.
  void AddRule(PlayObj& playObj);
  // Stores the value and the timestamp.
  void SaveState();
  // Applies the threshold rules.
  void UpdateShowHideOnStat();

  // The live (enabled) bar of a status, or null.
  static StatusBar* Live(const std::string& statId);
  static void ResetForTests() { live_.clear(); }

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnRemoved() override;
  void OnFrame() override;

 private:
  void StatShowOrHide();
  void Unregister();

  static std::vector<engine::Handle<StatusBar>> live_;
};

}  // namespace Vantor
