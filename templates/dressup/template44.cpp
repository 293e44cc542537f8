/*
 * Sets up the brush colouring scene and runs its photo step. The first frame collects the
 * paintable layers, finds the buttons by object name, hangs handlers on them and hides what must
 * wait for the photo. With clickToComplete set, a click on the photo button leads to TakePhoto,
 * which brings back the next and back buttons and the gallery. Objects that the scene lacks leave
 * empty handles, and the code skips them.
 */
#include "templates/dressup/template44.h"

#include <functional>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "templates/dressup/brush_size_slider.h"
#include "templates/dressup/purchased_tools.h"
#include "templates/dressup/scroll_view_arrow.h"
#include "templates/dressup/template44_layer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template44);

namespace {

engine::Handle<engine::Object> Named(const char* name) {
  engine::Object* o = engine::Object::Find(name);
  return o ? o->shared_from_this() : engine::Handle<engine::Object>();
}

PlayObj* PlayObjOf(const engine::Handle<engine::Object>& o) { return o ? o->GetComponent<PlayObj>() : nullptr; }

}  // namespace

void Template44::OnFirstFrame() {
  Template::OnFirstFrame();
  auto& e = engine::Engine::Current();
  layers.clear();
  for (auto* layer : e.FindComponentsOfType<Template44Layer>()) layers.push_back(layer->HandleAs<Template44Layer>());

  btnTakePhoto = Named("btn_take_photo");
  if (btnTakePhoto) btnTakePhoto->AddComponent<engine::CircleCollider2D>();
  btnClear = Named("btn_clear");
  btnBack = Named("btn_back");
  if (PlayObj* next = PlayObjOf(Named("btn_next"))) {
    btnNext = next->HandleAs<PlayObj>();
    next->object().AddComponent<engine::BoxCollider2D>();
    next->onClick = [this] { OnNextButtonCLick(); };
    // The next button waits for the photo.
    if (clickToComplete) next->SetVisible(false);
  }
  // The slider is given just one layer, the first one found.
  if (auto* slider = e.FindComponentOfType<BrushSizeSlider>(); slider && !layers.empty())
    slider->layer = layers.front();
  if (btnBack) btnBack->SetActive(false);
  if (PlayObj* photo = PlayObjOf(btnTakePhoto)) {
    if (clickToComplete) {
      // The earlier handler is copied into the lambda and run first, since assigning onClick would
      // otherwise drop it.
      std::function<void()> before = photo->onClick;
      photo->onClick = [this, before] {
        if (before) before();
        TakePhoto();
      };
    }
  }
  if (btnTakePhoto && !clickToComplete) btnTakePhoto->SetActive(false);
  if (PlayObj* clear = PlayObjOf(btnClear)) {
    clear->onClick = [this] { ClearLayers(); };
    btnClear->AddComponent<engine::CircleCollider2D>();
  }
  PurchasedTools::Restore(sceneID, unlockedToolsList, true, "Template44");
  if (auto* gallery = e.FindComponentOfType<PhotoGallery>()) {
    // The handle is taken before the object is switched off, because TakePhoto needs it to switch
    // the gallery on again.
    photoGallery = gallery->HandleAs<PhotoGallery>();
    gallery->object().SetActive(false);
  }
}

void Template44::OnFrame() { Template::OnFrame(); }

void Template44::ClearLayers() {
  for (const auto& layer : layers)
    if (auto* l = layer.get()) l->ResetLayer();
}

void Template44::TakePhoto() {
  if (PlayObj* next = btnNext.get()) next->SetVisible(true);
  PhotoGallery* gallery = photoGallery.get();
  if (gallery) gallery->object().SetActive(true);
  if (btnBack) btnBack->SetActive(true);
  if (btnTakePhoto) btnTakePhoto->SetActive(false);
  for (auto* arrow : engine::Engine::Current().FindComponentsOfType<ScrollViewArrow>())
    arrow->photoGalleryActive = true;
  // The photo comes last, once the gallery object is active and the photo button is switched off.
  if (gallery) gallery->TakePhoto();
}

}  // namespace Vantor
