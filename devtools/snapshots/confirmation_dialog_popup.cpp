/*
 * Asks a two-way question and reports the answer through callbacks. Present fills the labels,
 * shows the object and stores both callbacks; Cancel and Confirm hand the matching one to Answer,
 * which clears the pair, hides the object and runs the chosen one last.
 */
#include "devtools/snapshots/confirmation_dialog_popup.h"

#include <utility>

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/text.h"

ENGINE_REGISTER_COMPONENT(ConfirmationDialogPopup);

void ConfirmationDialogPopup::Describe(engine::ComponentBuilder<ConfirmationDialogPopup>& d) {
  d.Field("label", &ConfirmationDialogPopup::label)
      .Field("cancel_label", &ConfirmationDialogPopup::cancel_label)
      .Field("confirm_label", &ConfirmationDialogPopup::confirm_label)
      .Method("Cancel", &ConfirmationDialogPopup::Cancel)
      .Method("Confirm", &ConfirmationDialogPopup::Confirm);
}

// Presenting over an open question replaces its callbacks, and neither of the old ones is called.
void ConfirmationDialogPopup::Present(const std::string& _label, const std::string& _cancel_label,
                                      const std::string& _confirm_label, std::function<void()> _on_cancel,
                                      std::function<void()> _on_confirm) {
  if (engine::Text* text = label.get()) text->SetText(_label);
  if (engine::Text* text = cancel_label.get()) text->SetText(_cancel_label);
  if (engine::Text* text = confirm_label.get()) text->SetText(_confirm_label);
  object().SetActive(true);
  on_cancel = std::move(_on_cancel);
  on_confirm = std::move(_on_confirm);
}

void ConfirmationDialogPopup::Cancel() { Answer(std::move(on_cancel)); }

void ConfirmationDialogPopup::Confirm() { Answer(std::move(on_confirm)); }

void ConfirmationDialogPopup::Answer(std::function<void()> chosen) {
  // Both are forgotten: a question is answered once, and a callback that presents a new question
  // keeps it.
  on_cancel = nullptr;
  on_confirm = nullptr;
  // Hidden before the callback runs: a callback that calls Present shows the dialog again, and
  // hiding afterwards would close the new question. An empty callback just closes it.
  object().SetActive(false);
  if (chosen) chosen();
}
