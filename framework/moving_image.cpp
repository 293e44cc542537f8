/*
 * Scrolls by moving one container object, so a tile's own position changes only when it wraps
 * around. OnCreate converts the gap to world units; OnFirstFrame then builds the container, picks
 * axis and direction and calls AddCloneImage until the strip is long enough; OnFrame hands over to
 * UpdateMovement. Building and scrolling share `cont`, `images`, `horizontal` and `side`. Two
 * units are in play: the tiling loop and the wrap test work in pixels, positions and jumps in
 * world units.
 */
#include "framework/moving_image.h"

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite.h"
#include "engine/screen.h"
#include "engine/transform.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(MovingImage);

namespace {

// A sprite's width and height in texture pixels.
engine::Vector2 PixelSize(const engine::Sprite& sprite) { return sprite.size() * sprite.pixelsPerUnit(); }

}  // namespace

void MovingImage::Describe(engine::ComponentBuilder<MovingImage>& d) {
  d.Field("speed", &MovingImage::speed)
      .Field("angle", &MovingImage::angle)
      .Field("spacing", &MovingImage::spacing)
      .Field("offset", &MovingImage::offset)
      .Method("AddCloneImage", &MovingImage::AddCloneImage);
}

// Must run exactly once and before the strip is measured: a second division would shrink the gap
// again. A scene value of 20 becomes 0.2.
void MovingImage::OnCreate() { spacing /= 100; }

// Multiplies the gap by 100 to undo the division in OnCreate. Three tiles of 500 pixels with a
// stored gap of 0.2 give 1500 + 60 = 1560.
float MovingImage::StripLength(float tileWidth, int count) const {
  return tileWidth * static_cast<float>(count) + spacing * 100 * static_cast<float>(count);
}

void MovingImage::OnFirstFrame() {
  auto& self = object();
  engine::Transform& t = transform();
  cont = engine::Object::Create(self.name());
  engine::Transform& strip = cont->transform();
  // The container copies the object's placement before it becomes the parent, so the object can
  // then sit at local zero, the origin from which AddCloneImage counts.
  strip.SetPosition(t.position());
  strip.SetLocalScale(t.localScale());
  strip.SetRotation(t.rotation());
  self.SetParent(cont.get(), true);
  t.SetLocalPosition(engine::Vector3(0, 0, 0));

  images.clear();
  if (auto* own = self.GetComponent<engine::SpriteRenderer>()) images.push_back(own->HandleAs<engine::SpriteRenderer>());
  self.SetTag(kTag);

  // 0 goes right, 180 left, 90 down and 270 up. 360 also lands in this branch but goes left,
  // because only an exact 0 gives +1.
  if (angle % 180 == 0) {
    horizontal = true;
    side = angle == 0 ? 1 : -1;
  } else {
    horizontal = false;
    side = angle == 90 ? -1 : 1;
  }

  // Without a sprite the container still exists and moves, but it gets no shift and no tiles.
  if (images.empty() || !images.front()->sprite) return;
  const float sideF = static_cast<float>(side);
  if (horizontal)
    strip.SetPosition(strip.position() + engine::Vector3(offset * sideF, 0, 0));
  else
    strip.SetPosition(strip.position() - engine::Vector3(0, offset * sideF, 0));

  const engine::Sprite& sprite = *images.front()->sprite;
  const float tileWidth = PixelSize(sprite).x;
  // A tile that adds no length would never fill the screen.
  if (StripLength(tileWidth, 1) <= 0) return;
  const engine::Screen& screen = engine::Engine::Current().screen();
  const float start = StripLength(tileWidth, static_cast<int>(images.size()));
  // A 500-pixel tile without a gap on a screen 1000 wide gives (2 * 500 + 1000) * 1.5 = 3000, so
  // six tiles. The loop ends because AddCloneImage appends one entry per call; its guards were
  // already met above.
  const float target = horizontal ? (2 * start + static_cast<float>(screen.width)) * 1.5f
                                  : 2 * start + static_cast<float>(screen.height);
  while (StripLength(tileWidth, static_cast<int>(images.size())) < target) AddCloneImage();
}

void MovingImage::AddCloneImage() {
  if (!cont || images.empty() || !images.front() || !images.front()->sprite) return;
  const std::shared_ptr<engine::Sprite> sprite = images.front()->sprite;
  auto tile = engine::Object::Create(object().name(), cont.get());
  tile->SetTag(kTag);
  auto* renderer = tile->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = sprite;
  engine::Transform& t = tile->transform();
  t.SetLocalScale(engine::Vector3(1, 1, 1));
  t.SetLocalRotation(engine::Quaternion::Identity());
  // The new tile is not in the list yet, so the size is its index. With side 1, sprite size 5 and
  // gap 0.2, the third tile (n = 2) lands at 0.4 + 10 = 10.4 in the container's space.
  const float n = static_cast<float>(images.size());
  const engine::Vector2 s = sprite->size();
  const float along = spacing * n + (horizontal ? s.x : s.y) * static_cast<float>(side) * n;
  t.SetLocalPosition(horizontal ? engine::Vector3(along, 0, 0) : engine::Vector3(0, along, 0));
  images.push_back(renderer->HandleAs<engine::SpriteRenderer>());
}

void MovingImage::OnFrame() { UpdateMovement(); }

void MovingImage::UpdateMovement() {
  if (!cont) return;
  auto& engine = engine::Engine::Current();
  const float d = engine.time().deltaTime * (speed / 10 * static_cast<float>(side));
  engine::Transform& strip = cont->transform();
  strip.SetPosition(strip.position() + (horizontal ? engine::Vector3(d, 0, 0) : engine::Vector3(0, d, 0)));

  const engine::Camera* camera = engine::Camera::main();
  // Without a main camera the strip has already moved, but no tile can wrap.
  if (!camera) return;
  const float count = static_cast<float>(images.size());
  const float screenLength = static_cast<float>(horizontal ? engine.screen().width : engine.screen().height);
  const float stripScale = horizontal ? strip.localScale().x : strip.localScale().y;
  for (const auto& handle : images) {
    engine::SpriteRenderer* tile = handle.get();
    if (!tile || !tile->sprite) continue;
    const engine::Sprite& sprite = *tile->sprite;
    engine::Transform& t = tile->transform();
    const engine::Vector3 screen = camera->WorldToScreenPoint(t.position());
    const float p = horizontal ? screen.x : screen.y;
    const float w = horizontal ? PixelSize(sprite).x : PixelSize(sprite).y;
    // One whole strip in world units: six tiles of size 5 at scale 1 without a gap jump by 30.
    // Tiles skipped for lack of a sprite still count.
    const float jump = (horizontal ? sprite.size().x : sprite.size().y) * stripScale * count + spacing * count;
    float move = 0;
    // A tile wraps two tile lengths beyond the edge: with w = 500 and a 1000-pixel screen, below
    // -1000 or above 2000.
    if (side < 0 && p < -2 * w) move = jump;
    if (side > 0 && p > 2 * w + screenLength) move = -jump;
    if (move != 0)
      t.SetPosition(t.position() + (horizontal ? engine::Vector3(move, 0, 0) : engine::Vector3(0, move, 0)));
  }
}

}  // namespace Vantor
