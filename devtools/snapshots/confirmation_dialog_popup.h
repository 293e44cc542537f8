#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Text;
}

// A yes-or-no question over a console tab: Present shows it with its texts and callbacks, and the
// layout's two buttons call Cancel and Confirm, each of which runs its callback once and hides the
// popup. The design keeps this class outside every namespace.
class ConfirmationDialogPopup : public engine::Component {
  ENGINE_CLASS(ConfirmationDialogPopup, engine::Component)

 public:
  engine::Handle<engine::Text> label;
  engine::Handle<engine::Text> cancel_label;
  engine::Handle<engine::Text> confirm_label;
  std::function<void()> on_cancel;
  std::function<void()> on_confirm;

  static void Describe(engine::ComponentBuilder<ConfirmationDialogPopup>& d);

  void Present(const std::string& _label, const std::string& _cancel_label, const std::string& _confirm_label,
               std::function<void()> _on_cancel, std::function<void()> _on_confirm);
  void Cancel();
  void Confirm();

 private:
  // Forgets both callbacks and hides the popup, then runs `chosen`.
  void Answer(std::function<void()> chosen);
};
