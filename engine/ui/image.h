#pragma once

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout_element.h"

namespace engine {

class Sprite;

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
// Where a fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
// 1 right, 2 top, 3 left.
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// A sprite over the rectangle. Simple stretches it (or, with `preserveAspect`, fits it inside keeping
// its shape, placed by the pivot); sliced keeps the sprite's borders at their size (texels times the
// canvas's reference pixels per unit over the sprite's pixels per unit) and stretches the middle,
// which `fillCenter` false leaves out; filled shows the part `fillAmount` (0..1) of the picture:
// a strip from the origin edge, or a sweep round the centre from the origin, clockwise or not. The
// override sprite, when set, is shown in place of `sprite`. Its preferred size is the sprite's.
//
// With `alphaHitTestMinimumThreshold` above 0 a pointer hits it only where the sprite's texel under
// the point has at least that alpha (the point is mapped to the texel the way the picture is drawn:
// across the rectangle, or through the borders when sliced). The sprite's texture must be readable;
// when it is not, an error is logged and the whole rectangle hits.
class Image : public Graphic, public UiLayoutElement {
  ENGINE_BUILTIN_CLASS(Image, Graphic)

 public:
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Sprite> overrideSprite;
  ImageType type = ImageType::Simple;  // "imageType" in data
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  int fillOrigin = 0;
  float alphaHitTestMinimumThreshold = 0;

  static void Describe(ComponentBuilder<Image>& d);

  const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  void PopulateMesh(UiMesh& mesh) override;
  const Texture* mainTexture() const override;
  float preferredWidth() const override;
  float preferredHeight() const override;
  bool HitsLocalPoint(const Vector2& local) const override;

 private:
  float PixelsPerUnit() const;
  void Simple(UiMesh& mesh, const Rect& r, const Rect& uv);
  void Sliced(UiMesh& mesh, const Rect& r, const Rect& uv);
  void Filled(UiMesh& mesh, const Rect& r, const Rect& uv);
};

}  // namespace engine
