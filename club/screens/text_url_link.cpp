/*
 * OnCreate indexes the links by id, and a click then goes from pointer position to link id to the
 * matching entry's event.
 */
#include "club/screens/text_url_link.h"

#include <stdexcept>

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(TextURLLink);

void TextURLLink::Describe(engine::ComponentBuilder<TextURLLink>& d) { d.Field("links", &TextURLLink::links); }

void TextURLLink::OnCreate() {
  engine::Text* text = object().GetComponent<engine::Text>();
  if (!text) throw std::logic_error("TextURLLink on \"" + object().name() + "\" needs a Text beside it");
  text_ = text->HandleAs<engine::Text>();
  // The index stores positions in links, so entries reordered or removed after OnCreate would make
  // it point at the wrong one.
  byId_.clear();
  for (std::size_t i = 0; i < links.size(); ++i) {
    // emplace keeps the first entry and reports false for a repeated id, which is treated as a
    // setup error.
    if (!byId_.emplace(links[i].id, i).second)
      throw std::runtime_error("TextURLLink on \"" + object().name() + "\": link id \"" + links[i].id + "\" twice");
  }
}

void TextURLLink::OnPointerClick(engine::PointerEventData& event) {
  engine::Text* text = text_.get();
  if (!text) return;
  const std::string id = text->LinkAt(event.position);
  if (id.empty()) return;
  const auto found = byId_.find(id);
  if (found != byId_.end()) links[found->second].on_pointer_click_event.Invoke();
}

}  // namespace Kestrova::Subscription::UI
