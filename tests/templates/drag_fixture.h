#pragma once

#include <string>
#include <vector>

#include "template_fixture.h"
#include "templates/play/target.h"
#include "templates/play/template20_draggable.h"

// Drop spots and items of the drag template as the scene's data builds them: each with its play
// object (and its box collider).
class DragTest : public TemplateTest {
 protected:
  Vantor::Target& Spot(const std::string& name, engine::Vector3 at, const std::string& objectID = "", int imgID = 0) {
    Vantor::PlayObj& obj = Obj(name, at);
    obj.objectID = objectID;
    obj.imgID = imgID;
    return *obj.object().AddComponent<Vantor::Target>();
  }
  Vantor::Template20Draggable& Draggable(const std::string& name, engine::Vector3 at, const std::string& link = "") {
    engine::Object& o = Item(name, at);
    o.SetActive(false);
    auto* d = o.AddComponent<Vantor::Template20Draggable>();
    d->targetLink = link;
    o.SetActive(true);
    return *d;
  }
  // Lets go of an item that a drag has left at `at` (drawn there for a frame).
  void ReleaseAt(Vantor::Template20Draggable& d, engine::Vector3 at) {
    d.playObj->SetPosition(at);
    Step();
    d.followingMouse = true;
    d.OnColliderReleased();
  }
};
