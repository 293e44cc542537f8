#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "framework/play_obj.h"

namespace Vantor {

class Template44;
class Template44Tool;

// A picture of the brush colouring scene that takes paint. Paint goes pixel by pixel into a readable
// copy of the picture's texture, which the picture then shows; the picture's own alpha masks it, so
// paint never leaves the drawn shape. The finger paints over any picture on the layer's physics
// layer; a held crayon paints at its tip. The unpainted picture lies under the paint as a copy of its
// own, for smart objects and for paint that keeps only part of the alpha.
//
// The layer keeps its pixels resident and writes back only the block a frame changed; what the
// texture holds after every frame is what reading the whole array, painting and writing it all back
// would give.
class Template44Layer : public engine::Component {
  ENGINE_CLASS(Template44Layer, engine::Component)

 public:
  // ---- Scene data ----
  std::shared_ptr<PlayObj::ApixSound> drawSound = std::make_shared<PlayObj::ApixSound>();
  bool hardEdges = false;          // paint never blends with what is under it
  bool solidBrushOpacity = false;  // when clear, brushOpacity becomes 1 at start
  float brushOpacity = 1;          // share of the original alpha a painted pixel keeps
  engine::Color startColor{0, 0, 0, 0};

  // ---- State ----
  bool isMagic = false;
  engine::Color selectedColor{0, 0, 0, 0};
  bool colorSelected = false;
  int brushWidth = 10;  // brush radius in texture pixels
  int selectorMagicColor = 0;
  static constexpr std::array<std::array<int, 3>, 6> mainColors{
      {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}}};
  engine::Handle<Template44Tool> activeTool;
  engine::Handle<engine::SpriteRenderer> spriteRender;
  engine::Handle<engine::BoxCollider2D> boxCollider;
  std::shared_ptr<engine::Texture> originalTexture;
  std::shared_ptr<engine::Texture2D> drawableTexture;
  std::shared_ptr<engine::Sprite> drawable_sprite;
  engine::Vector2 drawable_sprite_rect_size{0, 0};
  std::vector<engine::Color32> originalPixelsColors;
  // The pixels being painted: the drawable texture's, kept between frames.
  std::vector<engine::Color32> currentPixelsColors;
  bool pixelsChanged = false;
  engine::Vector2 previous_drag_position{0, 0};
  int drawingLayer = 0;  // the bit of the object's physics layer
  engine::Handle<Template44> template44;
  engine::Handle<engine::Object> magicColorEffect;
  engine::Handle<engine::Object> originalTextureLayer;
  engine::Handle<engine::AudioSource> audioSource;
  int skip = 0;

  static void Describe(engine::ComponentBuilder<Template44Layer>& d) {
    d.Field("drawSound", &Template44Layer::drawSound)
        .Field("hardEdges", &Template44Layer::hardEdges)
        .Field("solidBrushOpacity", &Template44Layer::solidBrushOpacity)
        .Field("brushOpacity", &Template44Layer::brushOpacity)
        .Field("startColor", &Template44Layer::startColor)
        .Method("ResetLayer", &Template44Layer::ResetLayer)
        .Method("StopDrawSound", &Template44Layer::StopDrawSound);
  }

  // Selects a brush colour; unless the magic colour is chosen the scene's indicator shows it.
  void SetColor(const engine::Color& color);
  // Selects (true) or leaves the magic colour; the indicator takes its magic look either way.
  void SetColor(bool magicColor);
  // The brush radius from a width in world units, divided by the layer's own x scale.
  void SetBrushWidth(float width);
  void StopDrawSound();
  // Shows a fresh copy of the unpainted picture; colour, brush and stroke stay.
  void ResetLayer();

  // A world point in the picture's pixels (both axes scaled by the x ratio of the sprite).
  engine::Vector2 WorldToPixel(const engine::Vector3& world) const;
  // Paints at a world point: a dab to begin a stroke, else the segment from the stroke's last point.
  void PaintWithPenBrush(const engine::Vector3& world);
  // One round dab of radius `w` (pixels strictly inside the circle) around `centre`.
  void MarkPixelsToColour(engine::Vector2 centre, int w, const engine::Color& color, bool blend);
  // Dabs along a segment, spaced a third of the brush apart (at least a pixel).
  void ColourBetween(engine::Vector2 from, engine::Vector2 to, int w, const engine::Color& color);
  // Moves the magic colour toward its target by a stroke step of `m` pixels.
  void SetMagicColor(float m);
  // Writes back what the frame painted, with sound and crayon effect, or forgets writes nobody sees.
  void ApplyMarkedPixelChanges();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void MakeLayerCopy();
  void SetUpMagicEffect();
  void InitMagicColor();
  void DrawWithMouse();
  void PlayMagicEffect();
  void MarkPixelToChange(int x, int y, const engine::Color& color, bool blend);
  void KeepCopyUnderLayer();
  // Shows `texture` through a new sprite over the whole of it.
  void ShowTexture(float pixelsPerUnit);
  void TakeResidentPixels();

  // What a pixel write gives, by the byte that is there, for one colour, blend and opacity: the
  // same float arithmetic as MarkPixelToChange, done once per byte value instead of per pixel.
  struct WriteTables {
    engine::Color color{-1, -1, -1, -1};
    bool blend = false;
    float opacity = -1;
    std::array<std::uint8_t, 256> r{}, g{}, b{}, alpha{};
    std::array<bool, 256> visible{};  // the written alpha is above 0
  };
  const WriteTables& TablesFor(const engine::Color& color, bool blend);
  void MarkDirty(int minX, int minY, int maxX, int maxY);

  // The block written since the last apply: columns dirtyMinX_..dirtyMaxX_, rows likewise.
  int dirtyMinX_ = 0, dirtyMinY_ = 0, dirtyMaxX_ = -1, dirtyMaxY_ = -1;
  WriteTables tables_;
  std::vector<engine::Color32> block_;
};

}  // namespace Vantor
