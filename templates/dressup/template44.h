#pragma once

#include <vector>

#include "animation/photo_gallery.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "framework/play_obj.h"
#include "framework/template.h"
#include "framework/template_kind.h"

namespace Vantor {

class Template44Layer;

// The brush colouring template: the child picks a colour from the palette, a crayon or the magic
// colour and paints the scene's pictures (each a Template44Layer) with the finger or the crayon.
// "btn_clear" restores every picture; with `clickToComplete` "btn_take_photo" takes a photo into the
// scene's gallery and shows "btn_next", which ends the scene. It pays no coins of its own.
class Template44 : public Template, public TemplateKind {
  ENGINE_CLASS(Template44, Template)

 public:
  bool clickToComplete = false;

  // Run time.
  std::vector<engine::Handle<Template44Layer>> layers;
  engine::Handle<engine::Object> btnTakePhoto;
  engine::Handle<engine::Object> btnClear;
  engine::Handle<engine::Object> btnBack;
  engine::Handle<PlayObj> btnNext;
  engine::Handle<PhotoGallery> photoGallery;
  // The `imgID`s of the crayons bought in this scene.
  std::vector<int> unlockedToolsList;

  static void Describe(engine::ComponentBuilder<Template44>& d) {
    d.Field("clickToComplete", &Template44::clickToComplete)
        .Method("ClearLayers", &Template44::ClearLayers)
        .Method("TakePhoto", &Template44::TakePhoto);
  }

  std::vector<int>* UnlockedTools() override { return &unlockedToolsList; }

  // Every picture back to its unpainted pixels.
  void ClearLayers();
  // Shows the gallery, "btn_next" and "btn_back", hides "btn_take_photo" and takes the photo.
  void TakePhoto();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
