#pragma once

#include <memory>

#include "engine/math/rect.h"
#include "engine/ui/graphic.h"

namespace engine {

// A texture over the rectangle, the part `uvRect` (in texture coordinates 0..1) of it. The texture
// (a picture or a render texture) is set in code.
class RawImage : public Graphic {
  ENGINE_BUILTIN_CLASS(RawImage, Graphic)

 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  static void Describe(ComponentBuilder<RawImage>& d);

  void PopulateMesh(UiMesh& mesh) override;
  const Texture* mainTexture() const override;
};

}  // namespace engine
