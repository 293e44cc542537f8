/*
 * Forwards a click to the card's Remove, which starts the slide; without a card nothing happens.
 */
#include "animation/photo_remove_btn.h"

#include "animation/photo_gallery_card.h"
#include "engine/component_registry.h"

ENGINE_REGISTER_COMPONENT(PhotoRemoveBtn);

void PhotoRemoveBtn::OnPointerClick(engine::PointerEventData&) {
  if (PhotoGalleryCard* card = photoCard.get()) card->Remove();
}
