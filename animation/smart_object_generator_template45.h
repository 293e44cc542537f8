#pragma once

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

// Renders a smart object's items off screen into its picture: two renders (on transparent black and
// on white) rebuild the items' transparency; the picture goes to the player's data as
// "smart/smartObj_<imgID>.png", and the distance from the object to the items' centre to the saved
// data ("resource_<imgID>_offset_x" / "_y"), written only once the picture is in place.
class SmartObjectGeneratorTemplate45 : public engine::Component {
  ENGINE_CLASS(SmartObjectGeneratorTemplate45, engine::Component)

 public:
  static constexpr int default_height = 768;
  // The layer the items are drawn on while rendered, and the one they are left on.
  static constexpr int RENDER_LAYER = 2;
  static constexpr int ITEMS_LAYER = 1;

  engine::Handle<engine::Camera> renderCamera;
  engine::Bounds combinedBounds;
  engine::Handle<Vantor::PlayObj> smartObject;
  engine::Handle<engine::CompositeCollider2D> smartBounds;
  float multipler = 2;

  // Renders the smart object from its items; a failure is logged and leaves the old picture and keys.
  void GenerateSmart(const engine::Handle<Vantor::PlayObj>& sObj,
                     const std::vector<engine::Handle<engine::Object>>& objects);
  // Writes the picture of a smart object with no items: "<texture name>_smart.png", of no pixels.
  void SaveEmpty();
  // The items' bounds: extents in the smart object's local units, centre from the generator.
  engine::Bounds CalculateLocalBounds(engine::Object& generator);
  // Renders, rebuilds the transparency and saves the picture (then the pending offsets).
  void GenerateSmartObj(engine::Object& generator);
  // Writes the picture through a temporary file renamed into place.
  void SaveToFile(const engine::Texture2D& texture);
  // Stores the offsets now (the renderer itself keeps them until its picture is in place).
  void SaveCenterDifference(float diff_x, float diff_y);

  // The picture rebuilt from the two renders of the same block (row by row from the bottom): alpha =
  // black.r - white.r + 1; colour = black / alpha; clamped to [0, 1] and rounded to 8 bits.
  static std::vector<engine::Color32> RebuildAlpha(const std::vector<engine::Color32>& black,
                                                   const std::vector<engine::Color32>& white);
  // The folder of the pictures: the persistent data folder + "/smart/".
  static std::string SmartFolder();

 private:
  bool pendingOffsets_ = false;
  float pendingX_ = 0, pendingY_ = 0;
};
