/*
 * Hands the linked element's text to the engine's clipboard module when scene data calls the
 * method that Describe registers.
 */
#include "club/ui/copy_to_clipboard_utility.h"

#include "engine/clipboard.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(CopyToClipboardUtility);

void CopyToClipboardUtility::Describe(engine::ComponentBuilder<CopyToClipboardUtility>& d) {
  d.Field("textField", &CopyToClipboardUtility::textField)
      .Method("CopyCodeToClipboard", &CopyToClipboardUtility::CopyCodeToClipboard);
}

void CopyToClipboardUtility::CopyCodeToClipboard() {
  // The text is read at the moment of the call; with no element linked, the clipboard is left as
  // it was.
  if (const engine::Text* field = textField.get())
    engine::Engine::Current().GetModule<engine::Clipboard>().SetText(field->text);
}

}  // namespace Kestrova::Subscription::UI
