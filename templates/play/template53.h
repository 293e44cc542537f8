#pragma once

#include "animation/photo_gallery.h"
#include "engine/handle.h"
#include "framework/template.h"
#include "framework/template_kind.h"

namespace Vantor {

// The photo album: its scene's photo gallery shows the photos of every scene, and the home button
// fades the gallery out before leaving.
class Template53 : public Template, public TemplateKind {
  ENGINE_CLASS(Template53, Template)

 public:
  static constexpr const char* kFadeOutState = "photo_gallery_fade_out";

  // The scene's photo gallery (run time).
  engine::Handle<PhotoGallery> photoGallery;

  bool IsPhotoAlbum() const override { return true; }

  void OnHomeButtonClick() override;

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
