/*
 * Declares a click handler bound to a single card through a handle, which Describe exposes as a
 * field so that the link can be set from outside the class.
 */
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/pointer/pointer_click_handler.h"

class PhotoGalleryCard;

// The delete button of a photo card.
class PhotoRemoveBtn : public engine::Component, public engine::PointerClickHandler {
  ENGINE_CLASS(PhotoRemoveBtn, engine::Component)

 public:
  engine::Handle<PhotoGalleryCard> photoCard;

  static void Describe(engine::ComponentBuilder<PhotoRemoveBtn>& d) {
    d.Field("photoCard", &PhotoRemoveBtn::photoCard);
  }

  void OnPointerClick(engine::PointerEventData& event) override;
};
