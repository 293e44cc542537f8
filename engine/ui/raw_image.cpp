/*
 * Draws one tinted quad over the rectangle, mapping the corners of `uvRect` to the matching
 * corners in local space.
 */
#include "engine/ui/raw_image.h"

#include "engine/object.h"

#include "engine/component_registry.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RawImage);

void RawImage::Describe(ComponentBuilder<RawImage>& d) {
  d.Field("uvRect", &RawImage::uvRect);
}

// Without a texture of its own the image uses whatever the base graphic supplies.
const Texture* RawImage::mainTexture() const { return texture ? texture.get() : Graphic::mainTexture(); }

void RawImage::PopulateMesh(UiMesh& mesh) {
  const Rect r = rectTransform().rect();
  mesh.AddQuad(r.xMin(), r.yMin(), r.xMax(), r.yMax(), uvRect.xMin(), uvRect.yMin(), uvRect.xMax(), uvRect.yMax(),
               color);
}

}  // namespace engine
