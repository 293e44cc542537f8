#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"

namespace engine {
class Text;
}

namespace Kestrova::Subscription::UI {

// A button's way to put a text element's current text on the system clipboard.
class CopyToClipboardUtility : public engine::Component {
  ENGINE_CLASS(CopyToClipboardUtility, engine::Component)

 public:
  engine::Handle<engine::Text> textField;

  static void Describe(engine::ComponentBuilder<CopyToClipboardUtility>& d);

  void CopyCodeToClipboard();
};

}  // namespace Kestrova::Subscription::UI
