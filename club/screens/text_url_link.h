#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/pointer/pointer_click_handler.h"
#include "engine/scene_event.h"
#include "engine/type_builder.h"

namespace engine {
class Text;
}

namespace Kestrova::Subscription::UI {

// One clickable word group of a rich text: the id of its link tag and what a click on it does.
struct TextURLLinkData {
  std::string id;
  engine::SceneEvent on_pointer_click_event;

  static void Describe(engine::RecordBuilder<TextURLLinkData>& d) {
    d.Field("id", &TextURLLinkData::id).Field("on_pointer_click_event", &TextURLLinkData::on_pointer_click_event);
  }
};

// Makes the link-tagged words of the text element beside it clickable: a click on a link raises
// the event of the entry with its id; clicks elsewhere, and on links without an entry, do nothing.
class TextURLLink : public engine::Component, public engine::PointerClickHandler {
  ENGINE_CLASS(TextURLLink, engine::Component)

 public:
  std::vector<TextURLLinkData> links;

  static void Describe(engine::ComponentBuilder<TextURLLink>& d);

  void OnPointerClick(engine::PointerEventData& event) override;

 protected:
  void OnCreate() override;

 private:
  engine::Handle<engine::Text> text_;
  // Index into links by id.
  std::map<std::string, std::size_t> byId_;
};

}  // namespace Kestrova::Subscription::UI
