/*
 * Paints on a sprite's texture with a round brush that follows the pointer or a held tool. A frame
 * turns a world point into texture pixels, writes dabs into a resident pixel array, grows a dirty
 * rectangle around them and copies that rectangle to the texture. A previous drag position of (0,
 * 0) means that no stroke is open, so the next point begins one with a single dab. The original
 * pixels are kept beside the painted ones, because their alpha masks later writes. The array must
 * be reloaded whenever the drawable texture is replaced.
 */
#include "templates/dressup/template44_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "animation/particle_preset_controller.h"
#include "animation/readable_texture.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/random_source.h"
#include "engine/transform.h"
#include "framework/audio_player.h"
#include "framework/vantor_input.h"
#include "templates/dressup/color_indicator.h"
#include "templates/dressup/template44.h"
#include "templates/dressup/template44_tool.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template44Layer);

namespace {

// The primary button or a finger is down; a finger lifted in this frame no longer counts, so a touch
// that follows at once starts a stroke of its own.
bool PointerHeld() {
  const engine::Input& input = engine::Engine::Current().input();
  if (input.GetMouseButton(0)) return true;
  for (int i = 0; i < input.touchCount(); ++i) {
    const engine::TouchPhase phase = input.GetTouch(i).phase;
    if (phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled) return true;
  }
  return false;
}

engine::Vector3 PointerWorld() {
  engine::Camera* camera = engine::Camera::main();
  // Without a main camera the pointer counts as being at the world origin.
  if (!camera) return engine::Vector3(0, 0, 0);
  const engine::Vector3 screen = VantorInput::Position();
  return camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0));
}

ColorIndicator* SceneIndicator() { return engine::Engine::Current().FindComponentOfType<ColorIndicator>(); }

// A float channel as the pixel write stores it: truncated, kept within a byte.
std::uint8_t TruncatedByte(float channel) {
  // The clamp works on the int, before the narrowing: 0.5 gives 127.5 and so 127, and 1.2 gives
  // 306 and so 255, where a bare cast to a byte would wrap to 50.
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(channel * 255.0f), 0, 255));
}

}  // namespace

void Template44Layer::OnFirstFrame() {
  auto& self = object();
  if (auto* box = self.GetComponent<engine::BoxCollider2D>()) boxCollider = box->HandleAs<engine::BoxCollider2D>();
  if (auto* renderer = self.GetComponent<engine::SpriteRenderer>())
    spriteRender = renderer->HandleAs<engine::SpriteRenderer>();
  // The copy has to be made here, while the renderer still shows the unpainted sprite and the
  // scale is not yet halved.
  MakeLayerCopy();
  // The mask keeps the shift count within 0 to 31; physics layer 8, for example, gives the bit
  // value 256.
  drawingLayer = 1 << (self.layer() & 31);
  selectorMagicColor = engine::Mathf::RoundToInt(engine::Engine::Current().random().Value() * 5);
  PlayObj* item = self.GetComponent<PlayObj>();
  if (item) item->shouldDrawIntoSmart = true;

  engine::SpriteRenderer* renderer = spriteRender.get();
  if (renderer && renderer->sprite) {
    // This stays the sprite from the scene even after ShowTexture puts another on the renderer;
    // WorldToPixel measures with its bounds and rectangle.
    drawable_sprite = renderer->sprite;
    drawable_sprite_rect_size = engine::Vector2(drawable_sprite->rect().width, drawable_sprite->rect().height);
    originalTexture = drawable_sprite->texture();
    drawableTexture = External::ReadableTexture::MakeTextureReadable(originalTexture);
    if (drawableTexture) {
      originalPixelsColors = drawableTexture->GetPixels32();
      if ((item && item->createdBySmart) || drawable_sprite->pixelsPerUnit() == 50) {
        ShowTexture(50);
        // At 50 pixels per unit a picture is twice as large as at 100, and half the scale evens
        // that out: 200 pixels span 4 units, then 2.
        transform().SetLocalScale(transform().localScale() * 0.5f);
      } else {
        ShowTexture(100);
      }
      TakeResidentPixels();
    }
  }
  if (!solidBrushOpacity) brushOpacity = 1;
  if (engine::Camera* camera = engine::Camera::main())
    if (auto* t = camera->object().GetComponent<Template44>()) template44 = t->HandleAs<Template44>();
  SetUpMagicEffect();
  if (drawSound && drawSound->audioClip)
    audioSource = self.AddComponent<engine::AudioSource>()->HandleAs<engine::AudioSource>();
  // All four channels at zero mean that no start colour is set; opaque black still counts as one
  // through its alpha.
  if (startColor.r != 0 || startColor.g != 0 || startColor.b != 0 || startColor.a != 0) SetColor(startColor);
}

void Template44Layer::ShowTexture(float pixelsPerUnit) {
  auto* renderer = spriteRender.get();
  if (!renderer || !drawableTexture) return;
  // The pivot lies in the middle of the texture, which matches WorldToPixel, where the local
  // origin maps to half the rectangle's size.
  renderer->sprite = engine::Sprite::Create(
      drawableTexture,
      engine::Rect(0, 0, static_cast<float>(drawableTexture->width()), static_cast<float>(drawableTexture->height())),
      engine::Vector2(0.5f, 0.5f), pixelsPerUnit);
}

void Template44Layer::TakeResidentPixels() {
  currentPixelsColors = drawableTexture ? drawableTexture->GetPixels32() : std::vector<engine::Color32>{};
  dirtyMinX_ = dirtyMinY_ = 0;
  // A maximum below its minimum marks an empty rectangle; MarkDirty and ApplyMarkedPixelChanges
  // both test for that.
  dirtyMaxX_ = dirtyMaxY_ = -1;
  pixelsChanged = false;
}

void Template44Layer::MakeLayerCopy() {
  auto* renderer = spriteRender.get();
  if (!renderer) return;
  auto copy = engine::Object::Create("original_layer_texture");
  auto* shown = copy->AddComponent<engine::SpriteRenderer>();
  shown->sprite = renderer->sprite;
  shown->color = renderer->color;
  shown->sortingLayerName = renderer->sortingLayerName;
  shown->sortingOrder = renderer->sortingOrder;
  auto& t = copy->transform();
  // As a child with a neutral local transform the copy takes on the layer's exact pose. Detaching
  // it with the world pose kept then makes it a root object, so the later halving of the layer's
  // scale does not reach it.
  t.SetParent(&transform(), false);
  t.SetLocalPosition(engine::Vector3(0, 0, 0));
  t.SetLocalRotation(engine::Quaternion::Identity());
  t.SetLocalScale(engine::Vector3(1, 1, 1));
  t.SetParent(nullptr, true);
  engine::Vector3 p = t.position();
  // Both renderers share sorting layer and order, so this small step in z is what sets the two
  // pictures apart in depth.
  p.z += 0.001f;
  t.SetPosition(p);
  auto* item = copy->AddComponent<PlayObj>();
  item->SetEnabled(false);
  item->shouldDrawIntoSmart = true;
  if (auto* own = object().GetComponent<PlayObj>()) item->drawIntoSmartByID = own->drawIntoSmartByID;
  originalTextureLayer = copy;
}

void Template44Layer::KeepCopyUnderLayer() {
  auto* copy = originalTextureLayer.get();
  if (!copy) return;
  const engine::Vector3 own = transform().position();
  engine::Vector3 p = copy->transform().position();
  // Just x and y follow the layer. The copy keeps its own z, and with it the offset given in
  // MakeLayerCopy.
  p.x = own.x;
  p.y = own.y;
  copy->transform().SetPosition(p);
}

void Template44Layer::SetUpMagicEffect() {
  engine::Object* holder = engine::Object::Find("template_particles");
  if (!holder) return;
  auto effect = engine::Object::Create("magicColorEffectTransform", &object());
  magicColorEffect = effect;
  auto* particles = holder->GetComponent<Kestrova::Particles::ParticlePresetController>();
  if (!particles) return;
  for (auto& slot : particles->GetSlotsList())
    if (auto* emitter = slot.particlesController()) {
      // All emitters hang on one object at a zero anchor, so PlayMagicEffect has a single
      // transform to move.
      emitter->anchor = engine::Vector3(0, 0, 0);
      emitter->tParent = effect;
    }
}

void Template44Layer::OnFrame() {
  Template44Tool* tool = activeTool.get();
  // A tool that follows the pointer takes over the painting, at its collider's centre or, without
  // a collider, at its own position. This path skips the physics test that DrawWithMouse makes.
  if (tool && tool->followingMouse) {
    auto* tip = tool->circleCollider.get();
    PaintWithPenBrush(tip ? tip->bounds().center : tool->transform().position());
    PlayMagicEffect();
  } else {
    DrawWithMouse();
    if (PointerHeld()) PlayMagicEffect();
  }
  KeepCopyUnderLayer();
}

void Template44Layer::DrawWithMouse() {
  if (!colorSelected) return;
  if (PointerHeld()) {
    const engine::Vector3 world = PointerWorld();
    auto& physics = engine::Engine::Current().GetModule<engine::PhysicsWorld2D>();
    // The test takes any collider on this physics layer, not just the picture's own. Returning
    // from here leaves the stroke open, and pixels outside the texture are dropped later.
    if (physics.OverlapPoint(engine::Vector2(world.x, world.y), drawingLayer)) {
      PaintWithPenBrush(world);
      return;
    }
  }
  // The pointer is up or off the colliders, so the stroke ends; otherwise the next touch would
  // draw a line from the old point.
  previous_drag_position = engine::Vector2(0, 0);
}

engine::Vector2 Template44Layer::WorldToPixel(const engine::Vector3& world) const {
  const engine::Vector3 local = transform().InverseTransformPoint(engine::Vector3(world.x, world.y, 0));
  const float boundsWidth = drawable_sprite ? drawable_sprite->bounds().size().x : 0;
  // For a sprite 200 by 100 pixels and 2 units wide the ratio is 100, and the local point (0.5,
  // -0.25) becomes pixel (150, 25). A width of zero sends every point to the middle instead of
  // dividing by it.
  const float ratio = boundsWidth != 0 ? drawable_sprite_rect_size.x / boundsWidth : 0;
  return engine::Vector2(
      static_cast<float>(engine::Mathf::RoundToInt(drawable_sprite_rect_size.x / 2 + local.x * ratio)),
      static_cast<float>(engine::Mathf::RoundToInt(drawable_sprite_rect_size.y / 2 + local.y * ratio)));
}

void Template44Layer::PaintWithPenBrush(const engine::Vector3& world) {
  if (!colorSelected || !drawableTexture) return;
  const engine::Vector2 point = WorldToPixel(world);
  if (std::abs(previous_drag_position.x) < 0.00001f && std::abs(previous_drag_position.y) < 0.00001f) {
    MarkPixelsToColour(point, brushWidth, selectedColor, !hardEdges);
  } else {
    // This must come before the segment is painted, since it replaces selectedColor, which the
    // next call passes on.
    if (isMagic) SetMagicColor(engine::Vector2::Distance(previous_drag_position, point));
    ColourBetween(previous_drag_position, point, brushWidth, selectedColor);
  }
  ApplyMarkedPixelChanges();
  previous_drag_position = point;
}

void Template44Layer::MarkPixelsToColour(engine::Vector2 centre, int w, const engine::Color& color, bool blend) {
  const int cx = static_cast<int>(centre.x);
  const int cy = static_cast<int>(centre.y);
  const int width = static_cast<int>(drawable_sprite_rect_size.x);
  const int w2 = w * w;
  const int textureWidth = drawableTexture ? drawableTexture->width() : 0;
  const int textureHeight = drawableTexture ? drawableTexture->height() : 0;
  const auto size = static_cast<std::size_t>(textureWidth) * static_cast<std::size_t>(textureHeight);
  // The row loop below indexes both arrays directly, so it needs rows as wide as the texture and
  // arrays of its full size. Anything else takes the slower path, where MarkPixelToChange checks
  // the index of each write.
  if (width != textureWidth || currentPixelsColors.size() != size || originalPixelsColors.size() != size) {
    // A sprite that is a part of its texture: pixel by pixel, as written down.
    for (int x = std::max(cx - w, 0); x <= cx + w && x < width; ++x)
      for (int y = cy - w; y <= cy + w; ++y)
        if ((cx - x) * (cx - x) + (cy - y) * (cy - y) < w2) MarkPixelToChange(x, y, color, blend);
    return;
  }
  // The same pixels row by row: in a row the circle test holds on one run of columns, and columns
  // and rows outside the texture are the ones the index test drops.
  const WriteTables& t = TablesFor(color, blend);
  const int minX = std::max(cx - w, 0), maxX = std::min(cx + w, width - 1);
  const int minY = std::max(cy - w, 0), maxY = std::min(cy + w, textureHeight - 1);
  if (minX > maxX || minY > maxY) return;
  bool wrote = false;
  for (int y = minY; y <= maxY; ++y) {
    // With w = 5 and a row 3 away from the centre, rest is 25 - 9 = 16 and d becomes 3, as 9 < 16
    // but 16 is not. The row then covers cx - 3 to cx + 3. A row at distance w has rest 0 and is
    // skipped.
    const int rest = w2 - (cy - y) * (cy - y);
    if (rest <= 0) continue;
    // The largest d with d² < rest.
    int d = static_cast<int>(std::sqrt(static_cast<double>(rest - 1)));
    while (d * d >= rest) --d;
    while ((d + 1) * (d + 1) < rest) ++d;
    const int x0 = std::max(cx - d, minX), x1 = std::min(cx + d, maxX);
    if (x0 > x1) continue;
    wrote = true;
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    engine::Color32* pixel = currentPixelsColors.data() + row;
    const engine::Color32* original = originalPixelsColors.data() + row;
    bool visible = false;
    for (int x = x0; x <= x1; ++x) {
      engine::Color32& p = pixel[x];
      p.r = t.r[p.r];
      p.g = t.g[p.g];
      p.b = t.b[p.b];
      // Alpha is looked up from the original pixel, not the painted one, so repeated dabs do not
      // wear it down and a fully transparent pixel stays transparent.
      const std::uint8_t a = original[x].a;
      p.a = t.alpha[a];
      visible |= t.visible[a];
    }
    // Writes to transparent pixels alone leave this flag as it was, although they still change
    // colour bytes and the dirty rectangle; ApplyMarkedPixelChanges uses the difference to undo
    // them.
    if (visible) pixelsChanged = true;
  }
  // The rectangle is the clipped square around the circle. Its unpainted corners still match the
  // texture, so writing them back changes nothing.
  if (wrote) MarkDirty(minX, minY, maxX, maxY);
}

const Template44Layer::WriteTables& Template44Layer::TablesFor(const engine::Color& color, bool blend) {
  const bool blended = blend && !hardEdges;
  WriteTables& t = tables_;
  // The colour's alpha is left out of the comparison because no table depends on it. The starting
  // values of -1 match no ordinary colour or opacity, so the first call builds the tables.
  if (t.color.r == color.r && t.color.g == color.g && t.color.b == color.b && t.blend == blended &&
      t.opacity == brushOpacity)
    return t;
  t.color = color;
  t.blend = blended;
  t.opacity = brushOpacity;
  for (int under = 0; under < 256; ++under) {
    const float u = static_cast<float>(under) / 255.0f;
    // Blending takes a tenth of the paint and nine tenths of what is there, as 25.5 and 229.5 are
    // those shares of 255. Paint 1 over byte 0 gives floor(25.5) = 25 of 255, and further dabs
    // bring the pixel closer to the paint. MarkPixelToChange has the same formula, and the two
    // must stay equal.
    auto channel = [&](float c) { return TruncatedByte(blended ? std::floor(c * 25.5f + u * 229.5f) / 255.0f : c); };
    t.r[under] = channel(color.r);
    t.g[under] = channel(color.g);
    t.b[under] = channel(color.b);
    const float a = brushOpacity * (static_cast<float>(under) / 255.0f);
    t.alpha[under] = TruncatedByte(a);
    t.visible[under] = a > 0;
  }
  return t;
}

void Template44Layer::MarkDirty(int minX, int minY, int maxX, int maxY) {
  // An empty rectangle is replaced, not joined: its minimum of 0 would otherwise stretch a block
  // of columns 40 to 60 to 0 to 60.
  if (dirtyMaxX_ < dirtyMinX_) {
    dirtyMinX_ = minX;
    dirtyMinY_ = minY;
    dirtyMaxX_ = maxX;
    dirtyMaxY_ = maxY;
    return;
  }
  dirtyMinX_ = std::min(dirtyMinX_, minX);
  dirtyMinY_ = std::min(dirtyMinY_, minY);
  dirtyMaxX_ = std::max(dirtyMaxX_, maxX);
  dirtyMaxY_ = std::max(dirtyMaxY_, maxY);
}

void Template44Layer::MarkPixelToChange(int x, int y, const engine::Color& color, bool blend) {
  const long long index = x + static_cast<long long>(y) * static_cast<int>(drawable_sprite_rect_size.x);
  // A row below zero gives a negative index, and a row past the end gives one beyond the array;
  // both are dropped.
  if (index < 0 || index >= static_cast<long long>(currentPixelsColors.size())) return;
  const auto i = static_cast<std::size_t>(index);
  engine::Color32& pixel = currentPixelsColors[i];
  engine::Color paint = color;
  if (blend && !hardEdges) {
    paint.r = std::floor(paint.r * 25.5f + (pixel.r / 255.0f) * 229.5f) / 255.0f;
    paint.g = std::floor(paint.g * 25.5f + (pixel.g / 255.0f) * 229.5f) / 255.0f;
    paint.b = std::floor(paint.b * 25.5f + (pixel.b / 255.0f) * 229.5f) / 255.0f;
  }
  pixel.r = TruncatedByte(paint.r);
  pixel.g = TruncatedByte(paint.g);
  pixel.b = TruncatedByte(paint.b);
  const float a = brushOpacity * (originalPixelsColors[i].a / 255.0f);
  pixel.a = TruncatedByte(a);
  if (a > 0) pixelsChanged = true;
  // The block to write back, in the texture's own rows.
  const auto textureWidth = static_cast<std::size_t>(drawableTexture->width());
  // The index was built with the sprite's width, so it is split again by the texture's: with
  // widths 100 and 256, pixel (10, 3) has index 310 and lies at column 54 of row 1.
  const int px = static_cast<int>(i % textureWidth);
  const int py = static_cast<int>(i / textureWidth);
  MarkDirty(px, py, px, py);
}

void Template44Layer::ColourBetween(engine::Vector2 from, engine::Vector2 to, int w, const engine::Color& color) {
  const float d = engine::Vector2::Distance(from, to);
  // A third of the brush apart, and at least a pixel, so that thin brushes end their segment too.
  const int spacing = std::max(1, w / 3);
  // A pointer held still lands here each frame and deepens the colour by blending, unless
  // hardEdges is set. The early return also keeps 1 / s below from dividing by zero.
  if (d == 0) {
    MarkPixelsToColour(from, w, color, true);
    return;
  }
  const float s = d / static_cast<float>(spacing);
  // With w = 10 the spacing is 3, and a distance of 12 gives s = 4: five solid dabs, at t = 0,
  // 0.25, 0.5, 0.75 and 1. A distance of 2 gives s below 1, so a single blended dab falls at the
  // start of the segment.
  const bool blend = s < 1;
  for (float t = 0; t <= 1; t += 1 / s)
    MarkPixelsToColour(from + (to - from) * std::clamp(t, 0.0f, 1.0f), w, color, blend);
}

void Template44Layer::ApplyMarkedPixelChanges() {
  Template44Tool* tool = activeTool.get();
  const bool written = dirtyMaxX_ >= dirtyMinX_;
  const int bx = dirtyMinX_, by = dirtyMinY_;
  const int bw = dirtyMaxX_ - dirtyMinX_ + 1, bh = dirtyMaxY_ - dirtyMinY_ + 1;
  const int textureWidth = drawableTexture ? drawableTexture->width() : 0;
  // The bounds are copied to locals and cleared before the branches, so that either way out leaves
  // an empty rectangle for the next frame.
  dirtyMinX_ = dirtyMinY_ = 0;
  dirtyMaxX_ = dirtyMaxY_ = -1;
  if (pixelsChanged) {
    if (tool) tool->PlayInteractiveEffect(true);
    engine::AudioSource* source = audioSource.get();
    if (drawSound && drawSound->audioClip && source && !source->isPlaying())
      AudioPlayer::PlayAudioClip(drawSound->audioClip, source, 1, false, false);
    if (written) {
      // The block is packed without gaps: columns 10 to 14 and rows 3 to 5 make 15 pixels, copied
      // in three runs of five.
      block_.resize(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh));
      for (int row = 0; row < bh; ++row)
        std::memcpy(&block_[static_cast<std::size_t>(row) * bw],
                    &currentPixelsColors[static_cast<std::size_t>(by + row) * textureWidth + bx],
                    static_cast<std::size_t>(bw) * sizeof(engine::Color32));
      drawableTexture->SetPixels32(bx, by, bw, bh, block_);
    }
    drawableTexture->Apply();
    pixelsChanged = false;
    return;
  }
  // Writes that changed no visible pixel are not kept: the texture still holds what was there.
  if (written) {
    // The texture has not been given these writes, so its texels serve to restore the resident
    // array, which must agree with it between frames.
    const auto& shown = drawableTexture->texels();
    for (int row = 0; row < bh; ++row)
      std::memcpy(&currentPixelsColors[static_cast<std::size_t>(by + row) * textureWidth + bx], &shown.At(bx, by + row),
                  static_cast<std::size_t>(bw) * sizeof(engine::Color32));
  }
  if (tool) {
    tool->PlayInteractiveEffect(false);
    StopDrawSound();
  }
}

void Template44Layer::SetMagicColor(float m) {
  engine::Color c = selectedColor;
  auto target = [this] {
    const auto& t = mainColors[static_cast<std::size_t>(selectorMagicColor)];
    return engine::Color(static_cast<float>(t[0]), static_cast<float>(t[1]), static_cast<float>(t[2]));
  };
  engine::Color t = target();
  // Exact comparison works because the target channels are 0 or 1, and the limits in the loop
  // below stop at just those values.
  if (c.r == t.r && c.g == t.g && c.b == t.b) {
    selectorMagicColor = engine::Engine::Current().random().Range(0, static_cast<int>(mainColors.size()) - 1);
    t = target();
    // A new target that is too close to a light colour moves on to the next one.
    if ((c.r + t.r + c.g + t.g + c.b + t.b) / 3 > 0.86274517f) {
      selectorMagicColor = (selectorMagicColor + 1) % static_cast<int>(mainColors.size());
      t = target();
    }
  }
  // Channels rise faster than they fall: a stroke step of 20 pixels adds 10 / 255 or takes away 4
  // / 255.
  const float rise = m * 5 / 10 / 255;
  const float fall = m * 2 / 10 / 255;
  for (auto [channel, goal] : {std::pair{&c.r, t.r}, std::pair{&c.g, t.g}, std::pair{&c.b, t.b}}) {
    if (*channel < goal) *channel = std::min(*channel + rise, 1.0f);
    if (*channel > goal) *channel = std::max(*channel - fall, 0.0f);
  }
  SetColor(engine::Color(c.r, c.g, c.b, brushOpacity));
}

void Template44Layer::InitMagicColor() {
  const int index = engine::Engine::Current().random().Range(0, static_cast<int>(mainColors.size()) - 1);
  const auto& c = mainColors[static_cast<std::size_t>(index)];
  SetColor(engine::Color(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), brushOpacity));
}

void Template44Layer::PlayMagicEffect() {
  if (!isMagic) return;
  // The counter runs from 0 to 5 and starts over, so the effect plays on one call in six, while
  // the object below is moved on each call.
  if (skip == 5) {
    skip = 0;
  } else {
    if (skip == 0)
      if (auto* t = template44.get()) t->PlayTemplateEffect(PlayObj::Event::CLICK);
    ++skip;
  }
  if (auto* effect = magicColorEffect.get()) {
    engine::Vector3 p = PointerWorld();
    // The pointer supplies x and y alone; the effect stays at the layer's depth.
    p.z = transform().position().z;
    effect->transform().SetPosition(p);
  }
}

void Template44Layer::SetColor(const engine::Color& color) {
  selectedColor = color;
  colorSelected = true;
  if (!isMagic)
    if (auto* indicator = SceneIndicator()) indicator->SetIndicatorColor(color, false);
}

void Template44Layer::SetColor(bool magicColor) {
  colorSelected = true;
  // The flag is set before InitMagicColor, so the colour chosen there does not reach the indicator
  // through the other SetColor; the call at the end shows it once, in the magic look.
  isMagic = magicColor;
  if (magicColor) InitMagicColor();
  if (auto* indicator = SceneIndicator()) indicator->SetIndicatorColor(selectedColor, true);
}

// A width of 2 at x scale 0.5 gives a radius of 4, with any fraction cut off. The x scale must not
// be zero.
void Template44Layer::SetBrushWidth(float width) { brushWidth = static_cast<int>(width / transform().localScale().x); }

void Template44Layer::StopDrawSound() {
  if (auto* source = audioSource.get()) source->Stop();
}

void Template44Layer::ResetLayer() {
  if (!originalTexture) return;
  auto* renderer = spriteRender.get();
  // Read before ShowTexture replaces the sprite, so that the fresh picture keeps the density, and
  // so the size, chosen at the first frame.
  const float pixelsPerUnit = renderer && renderer->sprite ? renderer->sprite->pixelsPerUnit() : 100;
  drawableTexture = External::ReadableTexture::MakeTextureReadable(originalTexture);
  ShowTexture(pixelsPerUnit);
  // The new texture needs its pixels loaded again; otherwise the next dab would write old paint
  // back. The original pixels can stay, as they came from the same source texture.
  TakeResidentPixels();
}

}  // namespace Vantor
