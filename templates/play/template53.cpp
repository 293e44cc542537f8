/*
 * Fills the scene's photo gallery at the first frame and fades it out when the home button is
 * pressed. Without a gallery the scene still opens and closes normally.
 */
#include "templates/play/template53.h"

#include "engine/animation/animator.h"
#include "engine/component_registry.h"
#include "engine/engine.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template53);

void Template53::OnFirstFrame() {
  Template::OnFirstFrame();
  if (auto* gallery = engine::Engine::Current().FindComponentOfType<PhotoGallery>())
    photoGallery = gallery->HandleAs<PhotoGallery>();
  if (PhotoGallery* gallery = photoGallery.get()) {
    // Loading comes first so that there are photos to show.
    gallery->LoadPhotos();
    gallery->ShowAllPhotos();
  }
}

void Template53::OnHomeButtonClick() {
  // The fade is started before the base handler, which leaves the scene; nothing here waits for it
  // to end.
  if (PhotoGallery* gallery = photoGallery.get())
    if (auto* animator = gallery->object().GetComponent<engine::Animator>()) animator->Play(kFadeOutState);
  Template::OnHomeButtonClick();
}

}  // namespace Vantor
