#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/overlap_listener_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace Vantor {
class PlayObj;
class Tool;
}  // namespace Vantor

// A picture covering a scrubbing scene that the player rubs away with the scene's tool. The layer is
// a quad showing the picture except where its stroke texture has marks; its camera renders
// short-lived stamps (a circle at the tool's point, a rectangle bridging from the point before) into
// that never-cleared texture. A completion camera renders the layer over a dark background, and the
// layer measures one block of a 3 × 3 grid a frame, while the tool works, until the dark share
// reaches its threshold.
class EraseLayer : public engine::Component, public engine::OverlapListener2D {
  ENGINE_CLASS(EraseLayer, engine::Component)

 public:
  // ---- Scene data ----
  engine::Handle<engine::Object> referenceSprite;  // the picture: a sprite renderer and a PlayObj
  engine::Handle<engine::Camera> eraseCamera;
  engine::Handle<engine::Camera> completionCamera;
  engine::Handle<engine::Object> circleTemplate;  // the stamps, on the layer "Draw"
  engine::Handle<engine::Object> rectTemplate;
  int coinValue = 0;
  std::shared_ptr<engine::AudioClip> useSound;
  float useSoundsVolume = 1;
  float completionThresh = 0.98f;
  float grayscaleSensitivity = 0.1f;
  engine::Handle<engine::AudioSource> audioSource;
  engine::Handle<engine::BoxCollider2D> boxCollider;

  // ---- State ----
  bool isDone = false;
  engine::Handle<Vantor::PlayObj> playObj;
  engine::Handle<Vantor::Tool> tool;
  engine::Vector2 toolOffset{0, 0};
  float eraseSize = 0;
  std::shared_ptr<engine::Texture> texture;  // the picture, or its mirrored copy
  engine::Handle<engine::MeshRenderer> meshRend;
  std::shared_ptr<engine::RenderTexture> completionTexture;
  std::vector<float> blockProgress;
  int currentBlock = 0;
  float completedProgress = 0;
  float completionTexturePixels = 0;  // the pixels the grid covers
  engine::Vector2 lastToolPos{0, 0};
  bool wasDrawing = false;

  // ---- Constants ----
  int maxBlockCount = 9;
  float eraseTextureSize = 128;

  static void Describe(engine::ComponentBuilder<EraseLayer>& d);

  // The per-frame step: stamps while the tool works and measures one block.
  void Interacting();
  // Sets the stamp templates and makes the two cameras from their templates.
  void SetUpLayer(engine::Object* circleStamp, engine::Object* rectStamp, engine::Object* completionCameraTemplate,
                  engine::Object* eraseCameraTemplate);
  void SetEraseSize(float size) { eraseSize = size; }
  void SetReferedSprite(engine::Object* refSprite);

  // The stroke texture (the erase camera's target), or null before the first frame.
  const std::shared_ptr<engine::RenderTexture>& strokeTexture() const { return strokeTexture_; }

  void OnOverlapBegin(engine::Collider2D& other) override;
  void OnOverlapEnd(engine::Collider2D& other) override;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override { Interacting(); }
  void OnRemoved() override;

 private:
  void SetUpStrokes();
  void SetUpCompletionCheck();
  void Stamp(const Vantor::Tool& working);
  void Complete();

  bool inert_ = false;
  std::shared_ptr<engine::RenderTexture> strokeTexture_;
};

// The marker object of scrubbing scenes: at its first frame it hides the stamp layer 9 (mask 0x200)
// from the main camera.
class Erase : public engine::Component {
  ENGINE_CLASS(Erase, engine::Component)

 public:
  static constexpr int kStampLayerMask = 0x200;

  void Initialise() {}

 protected:
  void OnFirstFrame() override;
};
