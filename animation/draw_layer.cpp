/*
 * Lets tools draw a picture onto a layer or rub it away. Stamps placed at the active tool are
 * rendered by a camera that does not clear, so strokes gather in a texture that the layer's
 * material reads beside the picture. The first frame builds textures and cameras from the
 * reference sprite; after that a frame picks the tool, stamps, measures progress and follows a
 * running fade, in that order. Reaching the threshold ends the measuring and either fades the
 * reference picture in or hides the erased layer.
 */
#include "animation/draw_layer.h"

#include "animation/draw_layer_shaders.h"
#include "animation/persistant_draw_materials.h"
#include "animation/readable_texture.h"
#include "animation/scripted_animations/animation_settings.h"
#include "animation/scripted_animations/scripted_animation.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "animation/stroke_coverage.h"
#include "animation/stroke_layer_setup.h"
#include "animation/stroke_stamps.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/layer_names.h"
#include "engine/log.h"
#include "engine/math/quaternion.h"
#include "engine/render/compute_shader_registry.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/time.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "framework/play_obj.h"
#include "framework/template.h"
#include "framework/tool.h"
#include "framework/tool_sounds_controller.h"

ENGINE_REGISTER_COMPONENT(DrawLayer);
ENGINE_REGISTER_COMPONENT(Draw);

namespace {

using Kestrova::DrawLayerShaders;
using Kestrova::StrokeCoverage;
using Kestrova::StrokeLayerSetUp;
using Kestrova::StrokeStamps;
using Vantor::PlayObj;

constexpr int kLayerObjectsLayer = 8;
constexpr float kFullStampScale = 100.0f;
constexpr float kStampLifetime = 0.1f;
constexpr float kEraseStampDivisor = 1.1f;
constexpr float kCameraDistance = 10.0f;
constexpr float kDrawnShareOfFull = 0.9f;  // a block counts as full once this share of it is drawn
// Counted in blocks: this close to the threshold, MeasureStep lets the progress grow with time.
constexpr float kCreepRange = 1.5f;
const engine::Vector3 kParked{10, 10, 10};

// Copies the picture into a render texture without leaving that texture active.
void CopyInto(const engine::Texture& source, const std::shared_ptr<engine::RenderTexture>& target) {
  const auto previous = engine::RenderTexture::active();
  engine::Graphics::Blit(source, target);
  engine::RenderTexture::SetActive(previous);
}

}  // namespace

void DrawLayer::Describe(engine::ComponentBuilder<DrawLayer>& d) {
  d.Field("referenceSprite", &DrawLayer::referenceSprite)
      .Field("toolRelation", &DrawLayer::toolRelation)
      .Field("showOnStart", &DrawLayer::showOnStart)
      .Field("shouldCheckIfDone", &DrawLayer::shouldCheckIfDone)
      .Field("coinValue", &DrawLayer::coinValue)
      .Field("useSound", &DrawLayer::useSound)
      .Field("useSoundVolume", &DrawLayer::useSoundVolume)
      .Field("cam", &DrawLayer::cam)
      .Field("completionCamera", &DrawLayer::completionCamera)
      .Field("meshRend", &DrawLayer::meshRend)
      .Field("setAditionalMask", &DrawLayer::setAditionalMask)
      .Field("boxCollider", &DrawLayer::boxCollider)
      .Field("audioSource", &DrawLayer::audioSource)
      .Field("completionThresh", &DrawLayer::completionThresh)
      .Field("blocksResolution", &DrawLayer::blocksResolution)
      .Field("drawCircleTemplate", &DrawLayer::drawCircleTemplate)
      .Field("drawRectTemplate", &DrawLayer::drawRectTemplate)
      .Field("eraseCircleTemplate", &DrawLayer::eraseCircleTemplate)
      .Field("eraseRectTemplate", &DrawLayer::eraseRectTemplate);
}

DrawLayer::DrawLayer() = default;
DrawLayer::~DrawLayer() = default;

// ---- Lifecycle ----

void DrawLayer::OnCreate() {
  DrawLayerShaders::EnsureRegistered();
  Vantor::ToolSoundsController::Register(*this);
  // The result is ignored, since the reference may still be missing here; OnFirstFrame tries again
  // and turns the layer inert if that fails too.
  Prepare();
}

// Does its work once. It returns false and changes nothing that blocks a later try while there is
// no reference or the reference has no play object, so a sprite given through SetReferedSprite
// before the first frame still counts.
bool DrawLayer::Prepare() {
  if (prepared_) return true;
  engine::Object* ref = referenceSprite.get();
  auto* play = ref ? ref->GetComponent<PlayObj>() : nullptr;
  if (!play) return false;
  playObj = play->HandleAs<PlayObj>();

  using namespace Kestrova::ScriptedAnimations;
  auto* controller = ref->GetComponent<ScriptedAnimationController>();
  if (!controller) controller = ref->AddComponent<ScriptedAnimationController>();
  if (auto fade = ScriptedAnimation::Create(ScriptedAnimation::QualifiedClassName("fade"))) {
    const engine::Vector2 zero(0, 0);
    auto settings = std::make_shared<AnimationSettings>("fade", "interactive_ani", 1.2f, 100.0f, 1.0f, 0.0f, false,
                                                        false, true, false, false, false, zero, zero, zero);
    // This slot ties the fade to the event that CompleteDrawn triggers and to the percentage that
    // FollowFade reads.
    settings->slot = PlayObj::Event::INTERACTIVE;
    fade->SetSettings(std::move(settings));
    controller->SetAnimation(std::move(fade));
  }
  MakeStampInstances();
  prepared_ = true;
  return true;
}

// The layer moves copies and leaves the templates alone. A missing template gives an empty handle,
// which the stamping and the removal skip.
void DrawLayer::MakeStampInstances() {
  auto make = [](const engine::Handle<engine::Object>& source, bool erases) -> engine::Handle<engine::Object> {
    engine::Object* original = source.get();
    if (!original) return {};
    auto copy = engine::Instantiate(*original, engine::Vector3(-5, 0, 0), engine::Quaternion::Identity());
    // At scale zero an active copy leaves no mark before Stamp first places it.
    copy->transform().SetLocalScale(engine::Vector3(0, 0, 0));
    copy->SetActive(true);
    StrokeStamps::UseStampShader(*copy, erases);
    return copy;
  };
  drawCircle = make(drawCircleTemplate, false);
  drawRect = make(drawRectTemplate, false);
  eraseCircle = make(eraseCircleTemplate, true);
  eraseRect = make(eraseRectTemplate, true);
}

void DrawLayer::OnFirstFrame() {
  const std::string missing = StrokeLayerSetUp::MissingReference(referenceSprite.get());
  if (StrokeLayerSetUp::StaysInert("DrawLayer", missing, object()) || !Prepare()) {
    inert_ = true;
    return;
  }

  object().SetLayer(kLayerObjectsLayer);
  // Comes before SetUpTextureAndCamera and the mask step at the end, which use meshRend without a
  // check.
  StrokeLayerSetUp::MeshRendererOf(object(), meshRend);
  allTools.clear();
  // OnFrame picks its tool from this list alone, and the list is filled only at this point.
  for (auto* tool : engine::Engine::Current().FindComponentsOfType<Vantor::Tool>())
    allTools.push_back(tool->HandleAs<Vantor::Tool>());
  if (useSound) audioSource = StrokeLayerSetUp::AddLoopingSound(object(), useSound, useSoundVolume);

  // The order counts: the completion check needs the texture, the layer's scale and the stroke
  // camera's position, which the first call settles.
  SetUpTextureAndCamera();
  SetUpCompletionCheck();
  if (showOnStart) StartRoutine(ShowRoutine());

  auto* materials = PersistantDrawMaterials::instance.get();
  if (setAditionalMask && materials)
    if (auto* box = GetComponent<engine::BoxCollider2D>()) boxCollider = box->HandleAs<engine::BoxCollider2D>();
  // Without compute shaders, or without the program, imageAnalyzer stays empty and MeasureStep
  // counts texels on the CPU instead.
  if (engine::ComputeShaderRegistry::supportsComputeShaders())
    if (auto program = engine::ComputeShaderRegistry::Load(DrawLayerShaders::kProgram))
      imageAnalyzer = std::make_unique<Vantor::ImageAnalyzer>(std::move(program));
  if (materials)
    if (auto mask = materials->GetCombinedMask())
      meshRend->material().SetTexture(DrawLayerShaders::kEraseTexMask, mask);
}

void DrawLayer::SetUpTextureAndCamera() {
  engine::Object& ref = *referenceSprite;
  const auto& sprite = ref.GetComponent<engine::SpriteRenderer>()->sprite;
  texture = sprite->texture();
  refTex = External::ReadableTexture::MakeTextureReadable(texture);
  // A negative x scale means a mirrored sprite. The texels are mirrored instead and the scale made
  // positive, so the layer needs no negative scale: -2 becomes 2 here, and CompleteDrawn turns it
  // back to -2 before the reference is faded in.
  if (ref.transform().localScale().x < 0) {
    refTex = External::ReadableTexture::MakeMirroredCopy(refTex);
    texture = refTex;
    SetReferenceScaleX(-ref.transform().localScale().x);
    isFlipped = true;
  }

  const float ppu = sprite->pixelsPerUnit();
  // Read after the flip above, so a mirrored reference gives the layer a positive width.
  const engine::Vector3 refScale = ref.transform().localScale();
  engine::Transform& t = transform();
  t.SetLocalPosition(ref.transform().localPosition());
  t.SetLocalRotation(ref.transform().localRotation());
  // On the 1 by 1 quad used when no mesh is set, the scale is the picture's size: 512 texels at
  // 100 pixels per unit and a reference scale of 2 give 10.24.
  t.SetLocalScale(engine::Vector3(static_cast<float>(texture->width()) / ppu * refScale.x,
                                  static_cast<float>(texture->height()) / ppu * refScale.y, 1));

  strokeTexture_ = std::make_shared<engine::RenderTexture>(texture->width(), texture->height(), 0);
  // Nothing else wipes the texture at the start, and old content would count as strokes.
  strokeTexture_->Clear(engine::kClear32);
  if (engine::Camera* c = cam.get()) {
    c->object().SetActive(true);
    engine::Transform& ct = c->transform();
    ct.SetLocalPosition(t.localPosition() + engine::Vector3(0, 0, -kCameraDistance));
    ct.SetLocalRotation(t.localRotation());
    c->SetTargetTexture(strokeTexture_);
    // An orthographic size is half the view's height, so a layer 10.24 high needs 5.12 to fill the
    // stroke texture from bottom to top.
    c->orthographicSize = t.localScale().y * 0.5f;
    c->clearFlags = engine::CameraClearFlags::Nothing;
  }
  // The layer stands in for the reference from here on; CompleteDrawn activates it again.
  ref.SetActive(false);

  engine::MeshRenderer& renderer = *meshRend;
  if (!renderer.mesh) renderer.mesh = engine::Mesh::Quad(1, 1);
  // One binding is enough, because later stamps are rendered into the same stroke texture object.
  engine::Material& material = renderer.material();
  material.SetShader(DrawLayerShaders::kLayer);
  material.SetTexture(DrawLayerShaders::kReplaceTex, texture);
  material.SetTexture(DrawLayerShaders::kEraseTex, strokeTexture_);
}

void DrawLayer::SetUpCompletionCheck() {
  completionTexture = std::make_shared<engine::RenderTexture>(texture->width(), texture->height(), 0);
  CopyInto(*texture, completionTexture);
  if (engine::Camera* c = completionCamera.get()) {
    engine::Transform& ct = c->transform();
    const engine::Camera* stroke = cam.get();
    // Sharing the stroke camera's place, and its view height below, makes both cameras cover the
    // same area, so their texels correspond.
    ct.SetLocalPosition(stroke ? stroke->transform().localPosition()
                               : transform().localPosition() + engine::Vector3(0, 0, -kCameraDistance));
    c->orthographicSize = transform().localScale().y * 0.5f;
    ct.SetLocalRotation(referenceSprite->transform().localRotation());
    c->SetTargetTexture(completionTexture);
  }
  // At least one block, so a resolution of 0 causes no division by zero later. A resolution of 4
  // gives 16 blocks.
  const int side = std::max(1, blocksResolution);
  blockProgress.assign(static_cast<std::size_t>(side * side), 0.0f);
  currentBlock = 0;
  completedProgress = 0;
}

engine::Routine DrawLayer::ShowRoutine() {
  if (engine::Camera* c = cam.get()) {
    c->clearFlags = engine::CameraClearFlags::Nothing;
    c->cullingMask = engine::LayerNames::GetMask({"Draw"});
    c->SetEnabled(true);
  }
  // One circle stamp at scale 100 stands at the origin while the stroke camera runs, and what it
  // covers counts as drawn. It is removed after the same 0.1 seconds that the routine waits.
  if (engine::Object* original = drawCircleTemplate.get()) {
    auto full = engine::Instantiate(*original, engine::Vector3(0, 0, 0), engine::Quaternion::Identity());
    full->transform().SetLocalScale(engine::Vector3(kFullStampScale, kFullStampScale, kFullStampScale));
    full->SetActive(true);
    StrokeStamps::UseStampShader(*full, false);
    engine::Remove(full.get(), kStampLifetime);
  }
  // Without this flag OnFrame would switch the camera off again whenever no tool is active, and
  // the big stamp might never be rendered.
  dontTurnOffCamera = true;
  co_await engine::WaitSeconds{kStampLifetime};
  dontTurnOffCamera = false;
}

void DrawLayer::OnFrame() {
  if (inert_ || !strokeTexture_) return;
  engine::Camera* c = cam.get();
  if (c) c->clearFlags = engine::CameraClearFlags::Nothing;

  // The first active tool in the list wins; further active ones are ignored for this frame.
  Vantor::Tool* tool = nullptr;
  for (const auto& handle : allTools)
    if (Vantor::Tool* t = handle.get(); t && t->active) {
      tool = t;
      break;
    }
  if (tool) {
    activeTool = tool->HandleAs<Vantor::Tool>();
    drawSize = tool->toolScale * 100.0f;
    toolOffset = tool->areaOffset;
  } else {
    activeTool.reset();
  }
  // The camera renders only while a tool is active, unless ShowRoutine holds it on.
  if (c && !dontTurnOffCamera) c->SetEnabled(tool != nullptr);

  if (tool) {
    // A tool of the layer's own relation draws and a tool of another relation erases. The culling
    // mask follows, so the camera sees one kind of stamp at a time.
    isErasing = tool->layerRelation != toolRelation;
    if (c) c->cullingMask = engine::LayerNames::GetMask({isErasing ? "Erase" : "Draw"});
    Stamp(*tool);
  } else {
    ParkStamps();
    // Advance gets this flag together with the last point; cleared, it lets the next stamp begin a
    // new stroke instead of continuing the old one.
    wasDrawing = false;
    if (auto* play = playObj.get()) play->StopParticle(PlayObj::Event::INTERACTIVE);
  }

  if (!isDone && shouldCheckIfDone) MeasureStep();
  // Runs after the measuring, so a fade begun in this frame is already followed in it.
  if (playingFadeAnimation) FollowFade();
}

void DrawLayer::OnRemoved() {
  Vantor::ToolSoundsController::Unregister(*this);
  // The copies are objects of their own and would outlive the layer. `circle` and `rect` only
  // refer to these four, so they need no removal.
  for (auto* stamp : {&drawCircle, &drawRect, &eraseCircle, &eraseRect})
    if (engine::Object* o = stamp->get()) engine::Remove(o);
}

// ---- Stamping ----

void DrawLayer::Stamp(const Vantor::Tool& tool) {
  const engine::Vector2 point = StrokeStamps::ToolPoint(tool.transform(), toolOffset);
  engine::Vector2 from;
  bool bridged = false;
  // Nothing is placed when Advance declines, and the stamps keep their last positions.
  if (!StrokeStamps::Advance(point, lastToolPos, wasDrawing, from, bridged)) return;
  const engine::Handle<engine::Object>& circleStamp = isErasing ? eraseCircle : drawCircle;
  const engine::Handle<engine::Object>& rectStamp = isErasing ? eraseRect : drawRect;
  const float divisor = isErasing ? kEraseStampDivisor : 1.0f;
  if (engine::Object* o = circleStamp.get()) {
    StrokeStamps::PlaceCircle(*o, point, drawSize, textureSize, divisor);
    // Remembered so that ParkStamps moves the stamp that was last in use, whether it draws or
    // erases.
    circle = circleStamp;
  }
  // The rectangle joins the previous point to this one, so a fast move leaves no gap between two
  // circles.
  if (!bridged) return;
  if (engine::Object* o = rectStamp.get()) {
    StrokeStamps::PlaceBridge(*o, from, point, drawSize, textureSize, divisor);
    rect = rectStamp;
  }
}

// A stamp left on the layer would mark it again as soon as the camera renders. Before the first
// stroke both handles are empty and nothing moves.
void DrawLayer::ParkStamps() {
  for (auto* stamp : {&circle, &rect})
    if (engine::Object* o = stamp->get()) o->transform().SetPosition(kParked);
}

// ---- Effects ----

void DrawLayer::PlayDrawEffect() {
  PlayObj* play = playObj.get();
  // The check keeps repeated calls from starting a running effect again.
  if (play && !play->ParticleIsPlaying(PlayObj::Event::INTERACTIVE)) play->LoopParticle(PlayObj::Event::INTERACTIVE);
}

void DrawLayer::StopDrawEffect() {
  if (PlayObj* play = playObj.get()) play->StopParticle(PlayObj::Event::INTERACTIVE);
}

void DrawLayer::EraseWholeLayer() {
  const engine::Camera* c = cam.get();
  // Strokes are wherever the camera renders; strokeTexture_ serves when there is no camera or it
  // has no target. The block values are not reset by this.
  const auto& strokes = c && c->targetTexture() ? c->targetTexture() : strokeTexture_;
  if (strokes) strokes->Clear(engine::kClear32);
}

// ---- Set-up from code ----

void DrawLayer::SetUpLayer(engine::Object* drawCircleStamp, engine::Object* drawRectStamp,
                           engine::Object* eraseCircleStamp, engine::Object* eraseRectStamp,
                           engine::Object* cameraTemplate, engine::Object* completionCameraTemplate) {
  auto handleOf = [](engine::Object* o) { return o ? o->handle() : engine::Handle<engine::Object>(); };
  drawCircleTemplate = handleOf(drawCircleStamp);
  drawRectTemplate = handleOf(drawRectStamp);
  eraseCircleTemplate = handleOf(eraseCircleStamp);
  eraseRectTemplate = handleOf(eraseRectStamp);
  // A layer not yet prepared makes its copies in Prepare; a prepared one would otherwise go on
  // using copies of the former templates.
  if (prepared_) MakeStampInstances();
  auto cameraOf = [](engine::Object* source) -> engine::Camera* {
    if (!source) return nullptr;
    auto copy = engine::Instantiate(*source);
    return copy->GetComponent<engine::Camera>();
  };
  if (engine::Camera* c = cameraOf(cameraTemplate)) {
    cam = c->HandleAs<engine::Camera>();
    // Kept off until SetUpTextureAndCamera has placed it and given it the stroke texture as
    // target.
    c->object().SetActive(false);
  }
  if (engine::Camera* c = cameraOf(completionCameraTemplate)) completionCamera = c->HandleAs<engine::Camera>();
}

// Belongs before the layer is prepared: Prepare keeps the play object it finds, and the first
// frame builds the textures from the reference once.
void DrawLayer::SetReferedSprite(engine::Object* refSprite) {
  referenceSprite = refSprite ? refSprite->handle() : engine::Handle<engine::Object>();
}

// ---- Measuring ----

void DrawLayer::MeasureStep() {
  // Coins, experience and status bars are granted on completion, so measuring must not get there
  // twice.
  if (completionReached_) return;
  if (eraseLayerToComplete) {
    MeasureErasedShare();
    return;
  }
  if (playingFadeAnimation) return;
  if (imageAnalyzer) {
    // Only the compute shader path waits these frames out; the CPU path measures at each call.
    if (skipFrames > 0) {
      --skipFrames;
      return;
    }
    MeasureDrawnByCounting();
  } else {
    MeasureDrawnOnCpu();
  }

  const int blocks = static_cast<int>(blockProgress.size());
  // One block is measured per call, so 16 blocks take 16 measurements for a full round.
  currentBlock = (currentBlock + 1) % blocks;
  // A completionThresh of 0.9 with 16 blocks needs a sum of 14.4. Above 12.9 the sum also grows by
  // 1 per second, so a few missed texels cannot hold up the end. That growth belongs to no block,
  // so measuring a block again does not take it back.
  const float threshold = completionThresh * static_cast<float>(blocks);
  if (completedProgress >= threshold)
    CompleteDrawn();
  else if (threshold - completedProgress < kCreepRange)
    completedProgress += engine::GetTime().deltaTime;
}

void DrawLayer::MeasureDrawnOnCpu() {
  const int side = std::max(1, blocksResolution);
  // Whole texels only: 130 texels in 4 blocks give 32 each, and the 2 left over enter neither
  // count.
  const int w = texture->width() / side;
  const int h = texture->height() / side;
  // Blocks run row by row: with 4 to a side, block 6 is column 2, row 1.
  const int x = (currentBlock % side) * w;
  const int y = (currentBlock / side) * h;
  StoreBlockValue(StrokeCoverage::CountOpaque(completionTexture->texels(), x, y, w, h),
                  StrokeCoverage::CountOpaque(refTex->texels(), x, y, w, h));
}

void DrawLayer::MeasureDrawnByCounting() {
  // Both counts cover the whole picture, not one block. Each slot thus receives the overall share,
  // and the sum reflects it fully only after a round through the blocks.
  const int drawn = imageAnalyzer->GetAlphaPixelCount(completionTexture);
  auto copy = engine::RenderTexture::GetTemporary(texture->width(), texture->height(), 0);
  CopyInto(*texture, copy);
  const int reference = imageAnalyzer->GetAlphaPixelCount(copy);
  // The copy is needed only for the reference count, so it goes back before the value is stored.
  engine::RenderTexture::ReleaseTemporary(copy);
  StoreBlockValue(drawn, reference);
}

void DrawLayer::StoreBlockValue(int drawn, int reference) {
  float& value = blockProgress[static_cast<std::size_t>(currentBlock)];
  if (reference > 0) {
    // Taking the old value out before adding the new one keeps the sum right without adding up the
    // blocks again.
    completedProgress -= value;
    // With 1000 reference texels, 450 drawn give 0.5 and 900 give 1. A fully drawn block reaches
    // about 1.11, so it can make up for a weaker one.
    value = static_cast<float>(drawn) / (static_cast<float>(reference) * kDrawnShareOfFull);
    completedProgress += value;
  } else if (value < 0.5f) {
    // A block with nothing to draw counts as full. Its value of 1 then fails the test above, so it
    // is added only once.
    value = 1;
    completedProgress += 1;
  }
}

void DrawLayer::MeasureErasedShare() {
  StrokeCoverage::ErasedShareStep(completionTexture, grayscaleSensitivity, blockProgress, currentBlock,
                                  completedProgress);
  // Here the progress is compared with the threshold itself, not with the threshold times the
  // number of blocks as for drawing.
  if (completedProgress >= completionThresh) CompleteErased();
}

// ---- Completion ----

namespace {

// Coins and experience get the same value, and a system that has no instance is skipped.
void PayCoinsAndExperience(int value, const engine::Vector3& at) {
  if (auto* coins = Vantor::CoinSystem::instance.get()) coins->AddCoins(value, at);
  if (auto* levels = Vantor::LevelUpSystem::instance.get()) levels->AddExp(value, at);
}

void RaiseStatusBars() {
  if (auto* active = Vantor::Template::activeInstance.get()) active->IncreaseStatusBarOnCorrectAction();
}

}  // namespace

void DrawLayer::CompleteDrawn() {
  // Set first and on both paths: without autoComplete there is no fade and no pay, only the status
  // bars rise. isDone is left to FollowFade, which sets it at the end of the fade.
  completionReached_ = true;
  if (autoComplete) {
    engine::Object& ref = *referenceSprite;
    if (PlayObj* play = playObj.get()) play->TriggerEvent(PlayObj::Event::INTERACTIVE);
    playingFadeAnimation = true;
    if (auto* renderer = ref.GetComponent<engine::SpriteRenderer>()) {
      layerSpriteRenderer = renderer->HandleAs<engine::SpriteRenderer>();
      // The reference becomes active below but stays unseen until FollowFade finds the fade at 10
      // percent; until then the drawn layer shows alone.
      renderer->SetEnabled(false);
    }
    ref.SetActive(true);
    if (isFlipped) SetReferenceScaleX(-ref.transform().localScale().x);
    PayCoinsAndExperience(coinValue, transform().position());
  }
  RaiseStatusBars();
}

// Erasing has no fade: the layer is hidden and done at once, and its collider is switched off with
// it.
void DrawLayer::CompleteErased() {
  completionReached_ = true;
  if (auto* renderer = meshRend.get()) renderer->SetEnabled(false);
  isDone = true;
  PayCoinsAndExperience(coinValue, transform().position());
  if (PlayObj* play = playObj.get()) play->StopParticle(PlayObj::Event::ON_ERASE);
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
  RaiseStatusBars();
}

void DrawLayer::FollowFade() {
  PlayObj* play = playObj.get();
  // Without a play object there is no fade to wait for, so it counts as finished and the layer
  // still gets done.
  const int percent = play ? play->AnimationSlotCompletedPercentage(PlayObj::Event::INTERACTIVE) : 100;
  engine::SpriteRenderer* picture = layerSpriteRenderer.get();
  if (percent >= 100) {
    isDone = true;
    // The layer stays visible beneath the fading picture and goes only at the end, so there is no
    // gap between the two.
    if (auto* renderer = meshRend.get()) renderer->SetEnabled(false);
    // The finished picture shows even when the fade jumped to its end.
    if (picture && !picture->enabled()) picture->SetEnabled(true);
    playingFadeAnimation = false;
  } else if (percent >= 10 && picture && !picture->enabled()) {
    picture->SetEnabled(true);
  }
}

void DrawLayer::SetReferenceScaleX(float x) {
  engine::Object& ref = *referenceSprite;
  engine::Vector3 scale = ref.transform().localScale();
  scale.x = x;
  ref.transform().SetLocalScale(scale);
  // Once a play object has taken its logical transform it keeps a scale of its own, so the new
  // sign goes into both or the two would disagree.
  if (PlayObj* play = playObj.get(); play && play->logicalTransformTaken()) {
    engine::Vector3 logical = play->scale();
    logical.x = x;
    play->SetScale(logical);
  }
}

// ---- The marker ----

void Draw::OnFirstFrame() {
  // Stamps are meant for the stroke camera alone. Only their layer bits are cleared and the others
  // stay, so several markers can do this one after another with the same result.
  if (engine::Camera* main = engine::Camera::main()) main->cullingMask &= ~kStampLayersMask;
}
