/*
 * Connects the scene's next button to the template's end once the base has had its first frame;
 * the assignment replaces the button's previous click handler.
 */
#include "templates/dressup/template49.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "framework/play_obj.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template49);

void Template49::OnFirstFrame() {
  Template::OnFirstFrame();
  if (engine::Object* next = engine::Object::Find("btn_next"))
    if (auto* button = next->GetComponent<PlayObj>()) button->onClick = [this] { OnNextButtonCLick(); };
}

void Template49::OnFrame() { Template::OnFrame(); }

}  // namespace Vantor
