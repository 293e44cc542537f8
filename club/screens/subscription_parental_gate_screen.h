#pragma once

#include <functional>
#include <string>

#include "club/screens/club_scene_screen.h"

namespace Kestrova::Subscription::UI {
class ParentalGateInputDisplayController;
}

namespace Kestrova::Subscription::ParentalGateAge {

// The club's parental gate: a year of birth typed on its own pad passes when the age it gives is
// within minimumAge..maximumAge. The fourth digit decides; the opener hears the outcome once, and a
// failed gate also takes the club screen under it away.
class SubscriptionParentalGateScreen : public UI::ClubSceneScreen {
  ENGINE_CLASS(SubscriptionParentalGateScreen, UI::ClubSceneScreen)

 public:
  using Completion = std::function<void(bool passed)>;
  static constexpr std::size_t kDigits = 4;

  static Completion parentalGateComplete;

  engine::Handle<UI::ParentalGateInputDisplayController> inputDisplayController;
  int minimumAge = 18;
  int maximumAge = 120;
  int currentYear = 0;
  std::string inputYear;

  static void Describe(engine::ComponentBuilder<SubscriptionParentalGateScreen>& d);

  // Refused (the callback dropped) while the gate's scene is loaded.
  static void Open(Completion _on_completed);

  void NumberButtonClicked(int number);
  void DeleteButtonClicked();
  // Closes as failed by the user.
  void Close();

 protected:
  std::string SceneName() const override;
  void OnCreate() override;
  void OnRemoved() override;

 private:
  static void Complete(bool passed);
  void Display();
};

}  // namespace Kestrova::Subscription::ParentalGateAge
