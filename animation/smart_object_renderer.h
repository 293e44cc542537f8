#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/bounds.h"
#include "engine/object.h"
#include "engine/physics/composite_collider_2d.h"
#include "engine/render/texture2d.h"
#include "framework/play_obj.h"

// The points on which the smart-object renderers differ; everything else they do alike.
struct SmartRenderRules {
  // How the group of items is laid out for the render. Aligned: the generator is scaled to half the
  // object's scale and rotated back by the object's angles, the items' play objects are switched off,
  // and everything is put back (layer 1) afterwards. Per item: each item's own angles are reduced by
  // the object's; nothing is switched off or put back.
  enum class Layout { Aligned, PerItem };
  // How the picture is framed. BottomRight: the bounds give the picture's size at 100 pixels a unit;
  // the camera's pixel rectangle is that size, its view on the bounds' right and bottom edges; a block
  // higher than the target is rendered at the target's height and rescaled. TopLeft: the size is the
  // bounds projected by the main camera, times the render scale; the whole view (size 3.84) starts at
  // the bounds' left and top edges; the block is read from the top of the view and a block cut to
  // the view lies at the top left of a transparent picture of the full size.
  enum class Framing { BottomRight, TopLeft };

  // The empty picture: the smart object's sprite texture name + this.
  const char* emptySuffix;
  Layout layout;
  // A skeleton item's collider is grown by this on both axes.
  float skeletonGrowth;
  // Bounds from the union of the drawn renderers under the generator (the composite's extents when
  // that union is more than twice as wide or high; in the object's local units unless the scene is a
  // colouring one), instead of the composite's.
  bool boundsFromRenderers;
  // The offset stored under the object's `smartObjectID` (when that is another id) is added.
  bool addStoredOffset;
  Framing framing;
  // The picture is named after the first digits of the sprite's texture name, not `imgID`.
  bool idFromTextureName;
};

// Renders a smart object's items off screen into its picture: two renders (on black and on white)
// rebuild the items' transparency; the picture goes to the player's data under "smart/", and the
// distance from the object to the items' centre to the saved data ("resource_<imgID>_offset_x" /
// "_y"), written only once the picture is in place. The renderers are this with their own rules.
class SmartObjectRenderer : public engine::Component {
  ENGINE_CLASS(SmartObjectRenderer, engine::Component)

 public:
  static constexpr int default_height = 768;
  // The layer the items are drawn on while rendered, and the one they are left on.
  static constexpr int RENDER_LAYER = 2;
  static constexpr int ITEMS_LAYER = 1;

  // How long the steps of the last render took, in milliseconds.
  struct StepTimes {
    double layout = 0, render = 0, readBack = 0, rebuild = 0, encode = 0, write = 0;
  };

  engine::Handle<engine::Camera> renderCamera;
  engine::Bounds combinedBounds;
  engine::Handle<Vantor::PlayObj> smartObject;
  engine::Handle<engine::CompositeCollider2D> smartBounds;
  float multipler = 2;

  // Renders the smart object from its items; a failure is logged and leaves the old picture and keys.
  void GenerateSmart(const engine::Handle<Vantor::PlayObj>& sObj,
                     const std::vector<engine::Handle<engine::Object>>& objects);
  // Writes the picture of a smart object with no items (of no pixels), named after its sprite.
  void SaveEmpty();
  // The items' bounds: extents in the smart object's local units, centre from the generator.
  engine::Bounds CalculateLocalBounds(engine::Object& generator);
  // Renders, rebuilds the transparency and saves the picture (then the pending offsets).
  void GenerateSmartObj(engine::Object& generator);
  // Writes the picture through a temporary file renamed into place.
  void SaveToFile(const engine::Texture2D& texture);
  // Stores the offsets now (the renderer itself keeps them until its picture is in place).
  void SaveCenterDifference(float diff_x, float diff_y);

  const StepTimes& lastStepTimes() const { return times_; }

  // The picture rebuilt from the two renders of the same block (row by row from the bottom): alpha =
  // black.r - white.r + 1; colour = black / alpha; clamped to [0, 1] and rounded to 8 bits.
  static std::vector<engine::Color32> RebuildAlpha(const std::vector<engine::Color32>& black,
                                                   const std::vector<engine::Color32>& white);
  // The same into `out` (as many pixels as the shortest of the three holds).
  static void RebuildAlpha(std::span<const engine::Color32> black, std::span<const engine::Color32> white,
                           std::span<engine::Color32> out);
  // The folder of the pictures: the persistent data folder + "/smart/".
  static std::string SmartFolder();

 protected:
  explicit SmartObjectRenderer(const SmartRenderRules& rules) : rules_(rules) {}

 private:
  // Where the picture's block is read from the render, and where it lies in the picture.
  struct Block {
    int pictureW = 0, pictureH = 0;  // the picture's size
    int readX = 0, readY = 0, readW = 0, readH = 0;
    int placeY = 0;        // the block's bottom row in the picture (TopLeft framing)
    bool rescale = false;  // the block is rescaled to the picture's size (BottomRight framing)
  };
  Block FrameBottomRight(engine::Camera& camera, engine::Object& generator, int Pw, int Ph);
  Block FrameTopLeft(engine::Camera& camera, int Pw, int Ph);
  // The picture's file name in the smart folder.
  std::string PictureName() const;

  SmartRenderRules rules_;
  bool pendingOffsets_ = false;
  float pendingX_ = 0, pendingY_ = 0;
  StepTimes times_;
};
