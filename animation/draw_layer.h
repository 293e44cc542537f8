#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animation/image_analyzer.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/routine.h"

namespace Vantor {
class PlayObj;
class Tool;
}  // namespace Vantor

// A picture of a painting scene that the player reveals with tools. The layer is a quad showing the
// picture only where its stroke texture has strokes; a private camera renders stamp objects (a circle
// at the tool's point, a rectangle bridging from the point before) into that never-cleared texture. A
// tool of the layer's relation draws, any other erases. A completion camera renders the layer's look,
// from which the layer measures, one step a frame, how much is revealed (or, when it starts full, how
// much is erased) and completes at a threshold.
class DrawLayer : public engine::Component {
  ENGINE_CLASS(DrawLayer, engine::Component)

 public:
  // ---- Scene data ----
  engine::Handle<engine::Object> referenceSprite;  // the picture: a sprite renderer and a PlayObj
  int toolRelation = 0;  // a tool with the same `layerRelation` draws on it; the key of saved strokes
  bool showOnStart = false;
  bool shouldCheckIfDone = false;
  int coinValue = 0;
  std::shared_ptr<engine::AudioClip> useSound;
  float useSoundVolume = 1;
  engine::Handle<engine::Camera> cam;               // the private stroke camera
  engine::Handle<engine::Camera> completionCamera;  // renders the layer for the coverage check
  engine::Handle<engine::MeshRenderer> meshRend;
  bool setAditionalMask = false;
  engine::Handle<engine::BoxCollider2D> boxCollider;
  engine::Handle<engine::AudioSource> audioSource;
  float completionThresh = 0.9f;
  int blocksResolution = 6;
  // The stamp templates the layer copies: draw stamps sit on the layer "Draw", erase stamps on "Erase".
  engine::Handle<engine::Object> drawCircleTemplate;
  engine::Handle<engine::Object> drawRectTemplate;
  engine::Handle<engine::Object> eraseCircleTemplate;
  engine::Handle<engine::Object> eraseRectTemplate;

  // ---- Set by templates in code ----
  bool autoComplete = false;          // completion fades the picture in, marks done, pays
  bool eraseLayerToComplete = false;  // completion is the erased share of a 3 × 3 grid

  // ---- State ----
  bool isDone = false;
  engine::Handle<Vantor::PlayObj> playObj;
  std::shared_ptr<engine::Texture> texture;   // the picture, or its mirrored copy
  std::shared_ptr<engine::Texture2D> refTex;  // a CPU-readable copy of it
  bool isFlipped = false;
  std::shared_ptr<engine::RenderTexture> completionTexture;
  std::vector<float> blockProgress;
  int currentBlock = 0;
  float completedProgress = 0;
  std::vector<engine::Handle<Vantor::Tool>> allTools;
  engine::Handle<Vantor::Tool> activeTool;
  float drawSize = 0;
  engine::Vector2 toolOffset{0, 0};
  engine::Vector2 lastToolPos{0, 0};
  bool isErasing = false;
  bool wasDrawing = false;
  engine::Handle<engine::Object> drawCircle;  // the stamp instances
  engine::Handle<engine::Object> drawRect;
  engine::Handle<engine::Object> eraseCircle;
  engine::Handle<engine::Object> eraseRect;
  engine::Handle<engine::Object> circle;  // the two stamps used last
  engine::Handle<engine::Object> rect;
  bool playingFadeAnimation = false;
  bool dontTurnOffCamera = false;
  engine::Handle<engine::SpriteRenderer> layerSpriteRenderer;
  std::unique_ptr<Vantor::ImageAnalyzer> imageAnalyzer;  // only where compute shaders are supported

  // ---- Constants ----
  float textureSize = 128;  // the stamp pictures' width in pixels
  float grayscaleSensitivity = 0.1f;
  int maxBlockCount = 9;
  int skipFrames = 10;  // measuring steps the counting path waits out

  static void Describe(engine::ComponentBuilder<DrawLayer>& d);

  DrawLayer();
  ~DrawLayer() override;

  // Loops the reference sprite's INTERACTIVE particles unless they play.
  void PlayDrawEffect();
  void StopDrawEffect();
  // Clears the stroke texture to transparent at once, whatever the camera renders.
  void EraseWholeLayer();
  // Sets the stamp templates and makes the two cameras from their templates (the stroke camera's
  // object deactivated).
  void SetUpLayer(engine::Object* drawCircleStamp, engine::Object* drawRectStamp, engine::Object* eraseCircleStamp,
                  engine::Object* eraseRectStamp, engine::Object* cameraTemplate,
                  engine::Object* completionCameraTemplate);
  void SetReferedSprite(engine::Object* refSprite);
  void ShoulItCheckIfDone(bool check) { shouldCheckIfDone = check; }

  // Whether the layer reached its threshold (it then pays and raises the status bars no more).
  bool completionReached() const { return completionReached_; }
  // The stroke texture (the stroke camera's target), or null before the first frame.
  const std::shared_ptr<engine::RenderTexture>& strokeTexture() const { return strokeTexture_; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnRemoved() override;

 private:
  // Creation steps that need the reference sprite; false (nothing done) without one.
  bool Prepare();
  void MakeStampInstances();
  void SetUpTextureAndCamera();
  void SetUpCompletionCheck();
  engine::Routine ShowRoutine();
  void Stamp(const Vantor::Tool& tool);
  void ParkStamps();
  void MeasureStep();
  void MeasureDrawnOnCpu();
  void MeasureDrawnByCounting();
  void StoreBlockValue(int drawn, int reference);
  void MeasureErasedShare();
  void CompleteDrawn();
  void CompleteErased();
  void FollowFade();
  void SetReferenceScaleX(float x);

  bool prepared_ = false;
  bool inert_ = false;
  bool completionReached_ = false;
  std::shared_ptr<engine::RenderTexture> strokeTexture_;
};

// The marker object of drawing scenes: at its first frame it hides the stamp layers 9 and 10 (mask
// 0x600) from the main camera.
class Draw : public engine::Component {
  ENGINE_CLASS(Draw, engine::Component)

 public:
  static constexpr int kStampLayersMask = 0x600;

  void Initialise(bool shouldItLoadOnCompletion) { (void)shouldItLoadOnCompletion; }

 protected:
  void OnFirstFrame() override;
};
