/*
 * Wipes a picture away under a tool: the quad shows the picture except where a stroke texture has
 * marks, and the layer completes once enough is gone. The first frame picks the tool, builds the
 * stroke texture and then the coverage check, which depends on the texture and transform settled
 * just before. From then on each Interacting call places short-lived stamps for the stroke camera
 * and takes one measuring step on the completion camera's picture. Reaching the threshold hides
 * the quad and pays out. Templates, cameras and the reference sprite therefore have to be in place
 * before the first frame.
 */
#include "animation/erase_layer.h"

#include <string>

#include "animation/draw_layer_shaders.h"
#include "animation/readable_texture.h"
#include "animation/stroke_coverage.h"
#include "animation/stroke_layer_setup.h"
#include "animation/stroke_stamps.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "framework/play_obj.h"
#include "framework/tool.h"
#include "framework/tool_sounds_controller.h"

ENGINE_REGISTER_COMPONENT(EraseLayer);
ENGINE_REGISTER_COMPONENT(Erase);

namespace {

using Kestrova::DrawLayerShaders;
using Kestrova::StrokeCoverage;
using Kestrova::StrokeLayerSetUp;
using Kestrova::StrokeStamps;
using Vantor::PlayObj;

constexpr int kLayerObjectsLayer = 8;
// Stamps can vanish this soon because the stroke camera never clears its target: a mark stays in
// the texture after its stamp is gone.
constexpr float kStampLifetime = 0.1f;
constexpr float kCameraDistance = 10.0f;
// A tool scale of 0.5 gives an erase size of 32.
constexpr float kEraseSizePerToolScale = 64.0f;

}  // namespace

void EraseLayer::Describe(engine::ComponentBuilder<EraseLayer>& d) {
  d.Field("referenceSprite", &EraseLayer::referenceSprite)
      .Field("eraseCamera", &EraseLayer::eraseCamera)
      .Field("completionCamera", &EraseLayer::completionCamera)
      .Field("circleTemplate", &EraseLayer::circleTemplate)
      .Field("rectTemplate", &EraseLayer::rectTemplate)
      .Field("coinValue", &EraseLayer::coinValue)
      .Field("useSound", &EraseLayer::useSound)
      .Field("useSoundsVolume", &EraseLayer::useSoundsVolume)
      .Field("completionThresh", &EraseLayer::completionThresh)
      .Field("grayscaleSensitivity", &EraseLayer::grayscaleSensitivity);
}

void EraseLayer::OnCreate() {
  // SetUpStrokes selects its shader by name, so the name has to be known again even if the
  // registry was reset after load.
  DrawLayerShaders::EnsureRegistered();
  Vantor::ToolSoundsController::Register(*this);
}

void EraseLayer::OnRemoved() { Vantor::ToolSoundsController::Unregister(*this); }

void EraseLayer::OnFirstFrame() {
  engine::Object* ref = referenceSprite.get();
  const auto tools = engine::Engine::Current().FindComponentsOfType<Vantor::Tool>();
  std::string missing = StrokeLayerSetUp::MissingReference(ref);
  if (missing.empty() && tools.empty()) missing = "the scene has no Tool";
  // The set-up below dereferences the reference sprite's parts and takes tools.front() without
  // testing them, so this exit must stay ahead of it. An inert layer has no stroke texture, and
  // Interacting returns at once.
  if (StrokeLayerSetUp::StaysInert("EraseLayer", missing, object())) {
    inert_ = true;
    return;
  }

  object().SetLayer(kLayerObjectsLayer);
  StrokeLayerSetUp::MeshRendererOf(object(), meshRend);
  if (useSound) audioSource = StrokeLayerSetUp::AddLoopingSound(object(), useSound, useSoundsVolume);
  tool = tools.front()->HandleAs<Vantor::Tool>();
  SetUpStrokes();
  SetUpCompletionCheck();
  playObj = ref->GetComponent<Vantor::PlayObj>()->HandleAs<Vantor::PlayObj>();
  if (auto* box = GetComponent<engine::BoxCollider2D>()) boxCollider = box->HandleAs<engine::BoxCollider2D>();
}

// Needs `tool` and `meshRend` to be set already. It reads the reference sprite's size and
// placement first and deactivates it only afterwards, when this quad takes its place.
void EraseLayer::SetUpStrokes() {
  engine::Object& ref = *referenceSprite;
  const auto& sprite = ref.GetComponent<engine::SpriteRenderer>()->sprite;
  texture = sprite->texture();
  const Vantor::Tool& working = *tool;
  eraseSize = working.toolScale * kEraseSizePerToolScale;
  toolOffset = working.areaOffset;

  const float ppu = sprite->pixelsPerUnit();
  const engine::Vector3 refScale = ref.transform().localScale();
  engine::Transform& t = transform();
  t.SetLocalPosition(ref.transform().localPosition());
  t.SetRotation(ref.transform().rotation());
  // A quad of side 1 scaled this way covers the sprite's area: 256 pixels at 100 per unit under a
  // scale of 2 give 5.12 units.
  t.SetLocalScale(engine::Vector3(static_cast<float>(texture->width()) / ppu * refScale.x,
                                  static_cast<float>(texture->height()) / ppu * refScale.y, 1));
  // A sprite flipped by negative scale gets mirrored pixels and a positive width instead, so -5.12
  // becomes 5.12. This has to precede the material set-up, which would otherwise receive the
  // unmirrored picture.
  if (t.localScale().x < 0) {
    texture = External::ReadableTexture::MakeMirroredCopy(texture);
    const engine::Vector3 s = t.localScale();
    t.SetLocalScale(engine::Vector3(-s.x, s.y, s.z));
  }

  // One stroke pixel per picture pixel. The explicit clear is needed because the camera set up
  // below never clears, so leftover contents would count as erased.
  strokeTexture_ = std::make_shared<engine::RenderTexture>(texture->width(), texture->height(), 0);
  strokeTexture_->Clear(engine::kClear32);
  if (engine::Camera* c = eraseCamera.get()) {
    c->object().SetActive(true);
    engine::Transform& ct = c->transform();
    ct.SetLocalPosition(t.localPosition() + engine::Vector3(0, 0, -kCameraDistance));
    ct.SetRotation(ref.transform().rotation());
    c->SetTargetTexture(strokeTexture_);
    // The orthographic size is half the view's height, so a layer 5.12 units high needs 2.56 to
    // fill the target exactly.
    c->orthographicSize = t.localScale().y * 0.5f;
    c->clearFlags = engine::CameraClearFlags::Nothing;
  }
  ref.SetActive(false);

  engine::MeshRenderer& renderer = *meshRend;
  if (!renderer.mesh) renderer.mesh = engine::Mesh::Quad(1, 1);
  engine::Material& material = renderer.material();
  material.SetShader(DrawLayerShaders::kEraseLayer);
  material.SetMainTexture(texture);
  material.SetTexture(DrawLayerShaders::kEraseTex, strokeTexture_);
}

void EraseLayer::SetUpCompletionCheck() {
  completionTexture = std::make_shared<engine::RenderTexture>(texture->width(), texture->height(), 0);
  if (engine::Camera* c = completionCamera.get()) {
    const engine::Camera* stroke = eraseCamera.get();
    // Sharing the stroke camera's position and view height keeps both textures aligned with the
    // quad.
    c->transform().SetLocalPosition(stroke ? stroke->transform().localPosition()
                                           : transform().localPosition() + engine::Vector3(0, 0, -kCameraDistance));
    c->orthographicSize = transform().localScale().y * 0.5f;
    c->SetTargetTexture(completionTexture);
  }
  blockProgress.assign(static_cast<std::size_t>(StrokeCoverage::kGridBlocks), 0.0f);
  currentBlock = 0;
  completedProgress = 0;
  const int side = StrokeCoverage::kGridSide;
  // Integer division drops the pixels that don't fill a whole block: with a side of 3, a 256 × 256
  // texture gives 3 × 3 × 85 × 85 = 65025, not 65536.
  completionTexturePixels = static_cast<float>(side * side * (texture->height() / side) * (texture->width() / side));
}

// Erasing goes on after completion, but measuring stops, so the reward is paid once.
void EraseLayer::Interacting() {
  if (inert_ || !strokeTexture_) return;
  // Strokes build up only while the camera keeps its target's old contents; any other clear mode
  // would wipe them at the next render.
  if (engine::Camera* c = eraseCamera.get()) c->clearFlags = engine::CameraClearFlags::Nothing;
  const Vantor::Tool* working = tool.get();
  if (working && working->active) {
    Stamp(*working);
    if (!isDone) {
      StrokeCoverage::ErasedShareStep(completionTexture, grayscaleSensitivity, blockProgress, currentBlock,
                                      completedProgress);
      if (completedProgress >= completionThresh) Complete();
    }
  } else {
    // Ends the stroke, so the next one starts afresh instead of being bridged from where the tool
    // was last active.
    wasDrawing = false;
    if (PlayObj* play = playObj.get()) play->StopParticle(PlayObj::Event::ON_ERASE);
  }
}

// Puts a circle at the tool's point and, when Advance reports a bridge, a rectangle back to the
// previous point, closing the gap a fast move leaves between frames. A missing template skips just
// its own shape.
void EraseLayer::Stamp(const Vantor::Tool& working) {
  const engine::Vector2 point = StrokeStamps::ToolPoint(working.transform(), toolOffset);
  engine::Vector2 from;
  bool bridged = false;
  if (!StrokeStamps::Advance(point, lastToolPos, wasDrawing, from, bridged)) return;
  auto stampFrom = [](const engine::Handle<engine::Object>& source) -> engine::Object* {
    engine::Object* original = source.get();
    if (!original) return nullptr;
    auto copy = engine::Instantiate(*original, engine::Vector3(0, 0, 0), engine::Quaternion::Identity());
    copy->SetActive(true);
    StrokeStamps::UseStampShader(*copy, false);  // a mark in the stroke texture is an erased pixel
    engine::Remove(copy.get(), kStampLifetime);
    return copy.get();
  };
  if (engine::Object* circle = stampFrom(circleTemplate))
    StrokeStamps::PlaceCircle(*circle, point, eraseSize, eraseTextureSize);
  if (!bridged) return;
  if (engine::Object* rect = stampFrom(rectTemplate))
    StrokeStamps::PlaceBridge(*rect, from, point, eraseSize, eraseTextureSize);
}

// Whatever is left of the picture disappears at once, as the whole quad is hidden. The same
// `coinValue` is given as coins and as experience, each only if its system exists.
void EraseLayer::Complete() {
  if (auto* renderer = meshRend.get()) renderer->SetEnabled(false);
  isDone = true;
  const engine::Vector3 at = transform().position();
  if (auto* coins = Vantor::CoinSystem::instance.get()) coins->AddCoins(coinValue, at);
  if (auto* levels = Vantor::LevelUpSystem::instance.get()) levels->AddExp(coinValue, at);
  if (PlayObj* play = playObj.get()) play->StopParticle(PlayObj::Event::ON_ERASE);
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
}

void EraseLayer::OnOverlapBegin(engine::Collider2D& other) {
  if (!other.isTrigger()) return;
  if (PlayObj* play = playObj.get()) play->TriggerEvent(PlayObj::Event::ON_ERASE);
}

void EraseLayer::OnOverlapEnd(engine::Collider2D& other) {
  (void)other;
  if (PlayObj* play = playObj.get()) play->StopParticle(PlayObj::Event::ON_ERASE);
}

// Stamp templates are kept by handle and copied per stamp, while the cameras are instantiated
// here. A null stamp clears its handle; a null camera template leaves the current camera. The
// completion camera comes before the erase camera, and swapped arguments would still compile.
void EraseLayer::SetUpLayer(engine::Object* circleStamp, engine::Object* rectStamp,
                            engine::Object* completionCameraTemplate, engine::Object* eraseCameraTemplate) {
  circleTemplate = circleStamp ? circleStamp->handle() : engine::Handle<engine::Object>();
  rectTemplate = rectStamp ? rectStamp->handle() : engine::Handle<engine::Object>();
  auto cameraOf = [](engine::Object* source) -> engine::Camera* {
    if (!source) return nullptr;
    return engine::Instantiate(*source)->GetComponent<engine::Camera>();
  };
  if (engine::Camera* c = cameraOf(completionCameraTemplate)) completionCamera = c->HandleAs<engine::Camera>();
  if (engine::Camera* c = cameraOf(eraseCameraTemplate)) eraseCamera = c->HandleAs<engine::Camera>();
}

void EraseLayer::SetReferedSprite(engine::Object* refSprite) {
  referenceSprite = refSprite ? refSprite->handle() : engine::Handle<engine::Object>();
}

void Erase::OnFirstFrame() {
  // Clearing just these bits leaves the main camera's other layers visible while hiding the raw
  // stamps, which are meant for the stroke camera.
  if (engine::Camera* main = engine::Camera::main()) main->cullingMask &= ~kStampLayerMask;
}
