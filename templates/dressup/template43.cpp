/*
 * Wires the scene's three buttons to a photo gallery that is hidden until a photo is taken.
 * OnCreate looks everything up by name or type and keeps handles; TakePhoto and CloseGallery then
 * switch between two views, colouring and gallery, by showing one set of objects and hiding the
 * other. Deleting the last photo and moving to the next scene both go through CloseGallery.
 */
#include "templates/dressup/template43.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "framework/play_obj.h"
#include "templates/dressup/color_indicator.h"
#include "templates/dressup/template43_layer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template43);

engine::Color Template43::fillColor{0, 0, 0, 0};
// The colour is static and outlives each template, so a reset is registered to return it to zero
// with zero alpha.
ENGINE_ON_STARTUP_RESET(&Template43::ResetForTests);

namespace {

engine::Handle<engine::Object> Named(const char* name) {
  engine::Object* o = engine::Object::Find(name);
  return o ? o->shared_from_this() : engine::Handle<engine::Object>();
}

void OnClick(const engine::Handle<engine::Object>& button, std::function<void()> action) {
  // A missing button, or one without a play object, is passed over and the action is dropped, so a
  // scene may leave buttons out.
  if (PlayObj* play = button ? button->GetComponent<PlayObj>() : nullptr) play->onClick = std::move(action);
}

void Show(const engine::Handle<engine::Object>& o, bool show) {
  if (o) o->SetActive(show);
}

}  // namespace

void Template43::OnCreate() {
  Template::OnCreate();
  btnNext = Named("btn_next");
  OnClick(btnNext, [this] { OpenNextScene(); });
  btnBack = Named("btn_back");
  OnClick(btnBack, [this] { CloseGallery(); });
  Show(btnBack, false);
  btnTakePhoto = Named("btn_take_photo");
  OnClick(btnTakePhoto, [this] { TakePhoto(); });
  auto& e = engine::Engine::Current();
  if (auto* gallery = e.FindComponentOfType<PhotoGallery>()) {
    photoGallery = gallery->HandleAs<PhotoGallery>();
    // The photos are loaded and the listener is added while the gallery object has not yet been
    // switched off below.
    gallery->LoadPhotos();
    // The gallery's event may outlive the template: the listener reaches it through a handle.
    gallery->deletedLastPhoto.AddListener([self = HandleAs<Template43>()] {
      if (Template43* t = self.get()) t->DeletedLastPhoto();
    });
    gallery->object().SetActive(false);
  }
  if (auto* indicator = e.FindComponentOfType<ColorIndicator>()) colorIndicator = indicator->HandleAs<ColorIndicator>();
}

void Template43::TakePhoto() {
  if (auto* indicator = colorIndicator.get()) indicator->object().SetActive(false);
  PhotoGallery* gallery = photoGallery.get();
  // OnCreate left the gallery inactive, so it is activated before it is asked to take the photo.
  if (gallery) gallery->object().SetActive(true);
  Show(btnBack, true);
  Show(btnTakePhoto, false);
  if (gallery) gallery->TakePhoto();
}

void Template43::CloseGallery() {
  if (auto* indicator = colorIndicator.get()) indicator->object().SetActive(true);
  if (auto* gallery = photoGallery.get()) gallery->object().SetActive(false);
  Show(btnBack, false);
  Show(btnTakePhoto, true);
}

void Template43::OpenNextScene() {
  // The layers are completed before the end sequence starts, whether or not their areas were
  // filled.
  for (auto* layer : engine::Engine::Current().FindComponentsOfType<Template43Layer>()) layer->CompleteLayer();
  CloseGallery();
  PlayEndAnimationsAndSounds();
}

}  // namespace Vantor
