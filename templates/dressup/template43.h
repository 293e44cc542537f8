#pragma once

#include "animation/photo_gallery.h"
#include "engine/handle.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "framework/template.h"
#include "framework/template_kind.h"

namespace Vantor {

class ColorIndicator;

// The fill colouring template: the child picks a colour on the palette (a Template43Pallete) and
// taps the areas of the scene's pictures (each a Template43Layer), which fill with it. The photo
// button takes a photo into the scene's gallery, the back button closes the gallery again, and the
// next button pays every picture's coins and experience and ends the scene.
class Template43 : public Template, public TemplateKind {
  ENGINE_CLASS(Template43, Template)

 public:
  // The chosen fill colour of every picture; it stays chosen from scene to scene while the game runs.
  static engine::Color fillColor;

  // Run time.
  engine::Handle<engine::Object> btnNext;
  engine::Handle<engine::Object> btnBack;
  engine::Handle<engine::Object> btnTakePhoto;
  engine::Handle<PhotoGallery> photoGallery;
  engine::Handle<ColorIndicator> colorIndicator;

  static void Describe(engine::ComponentBuilder<Template43>& d) {
    d.Method("TakePhoto", &Template43::TakePhoto)
        .Method("CloseGallery", &Template43::CloseGallery)
        .Method("DeletedLastPhoto", &Template43::DeletedLastPhoto)
        .Method("OpenNextScene", &Template43::OpenNextScene);
  }

  // Hides the indicator and "btn_take_photo", shows the gallery and "btn_back", takes the photo.
  void TakePhoto();
  // Shows the indicator and "btn_take_photo", hides the gallery and "btn_back".
  void CloseGallery();
  void DeletedLastPhoto() { CloseGallery(); }
  // Every picture pays its coins and experience, the gallery closes and the scene ends.
  void OpenNextScene();

  static void ResetForTests() { fillColor = engine::Color(0, 0, 0, 0); }

 protected:
  void OnCreate() override;
  void OnFrame() override { Template::OnFrame(); }
};

}  // namespace Vantor
