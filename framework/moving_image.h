#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"

namespace Vantor {

// An endless scrolling strip (clouds, water, a road) made of one sprite: on its first frame the object
// moves into a container of its own, copies of its sprite are tiled along one axis until the strip
// covers the screen about twice over, and from then on the container moves every frame; a tile that
// has left the screen jumps to the other end of the strip. The object and every tile carry the tag
// "MovingImage", by which the screen shake finds them.
class MovingImage : public engine::Component {
  ENGINE_CLASS(MovingImage, engine::Component)

 public:
  static constexpr const char* kTag = "MovingImage";

  // ---- Scene data ----
  float speed = 0;    // the strip moves speed / 10 world units per second
  int angle = 0;      // 0: toward +x, other multiples of 180: toward -x, 90: toward -y, others: toward +y
  float spacing = 0;  // gap between tiles, in pixels in scene data, in world units once created
  float offset = 2;   // first shift of the strip, in world units

  // ---- Run time ----
  bool horizontal = true;
  int side = 1;  // +1 or -1 along the axis
  engine::Handle<engine::Object> cont;
  std::vector<engine::Handle<engine::SpriteRenderer>> images;  // the object's own renderer first

  static void Describe(engine::ComponentBuilder<MovingImage>& d);

  // Appends one tile at the strip's end.
  void AddCloneImage();
  // One frame of scrolling: the container moves and tiles off the screen jump to the other end.
  void UpdateMovement();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // The strip's length in pixels with `count` tiles of `tileWidth` pixels.
  float StripLength(float tileWidth, int count) const;
};

}  // namespace Vantor
