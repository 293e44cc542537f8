#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "animation/draw_layer.h"
#include "animation/particle_preset_controller.h"
#include "animation/particles_controller.h"
#include "engine/camera.h"
#include "engine/layer_names.h"
#include "engine/render/compute_shader_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "framework/play_obj.h"
#include "framework/status_bar_controller.h"
#include "framework/template.h"
#include "framework/tool.h"
#include "framework/tool_fixture.h"

// Painting scenes in miniature: pictures at 100 pixels a unit around the origin, the standard stamp
// templates (a 128-pixel disc and square on the layers "Draw" and "Erase", kept inactive), stroke
// and completion cameras, and tools moved by hand.
class DrawLayerTest : public ToolTest {
 protected:
  using Pixel = std::function<engine::Color32(int x, int y)>;

  static engine::Color32 Opaque(int, int) { return {200, 120, 40, 255}; }

  void SetUp() override {
    ToolTest::SetUp();
    engine::ComputeShaderRegistry::SetSupportsComputeShaders(true);
    MakeStamps();
  }

  // The stamp templates of the active scene.
  void MakeStamps() {
    drawCircle = Stamp("draw_circle", "Draw", true);
    drawRect = Stamp("draw_rect", "Draw", false);
    eraseCircle = Stamp("erase_circle", "Erase", true);
    eraseRect = Stamp("erase_rect", "Erase", false);
  }

  void TearDown() override {
    engine::ComputeShaderRegistry::SetSupportsComputeShaders(true);
    ToolTest::TearDown();
  }

  static std::shared_ptr<engine::Texture2D> Picture(int w, int h, const Pixel& pixel) {
    auto t = std::make_shared<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t->SetPixel32(x, y, pixel(x, y));
    t->filterMode = engine::FilterMode::Point;
    t->Apply();
    return t;
  }

  // The picture object: a sprite renderer and a play object.
  engine::Object& Reference(const std::string& name, const std::shared_ptr<engine::Texture2D>& picture,
                            float scaleX = 1) {
    auto o = engine::Object::Create(name);
    o->transform().SetLocalScale(engine::Vector3(scaleX, 1, 1));
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::Sprite::Create(
        picture, engine::Rect(0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())));
    o->AddComponent<Vantor::PlayObj>();
    return *o;
  }

  // A layer over the reference, set up as scene data would be, created when it becomes active.
  DrawLayer& Layer(engine::Object& reference, const std::function<void(DrawLayer&)>& configure = {}) {
    auto o = engine::Object::Create("layer_" + reference.name());
    o->SetActive(false);
    o->AddComponent<engine::MeshRenderer>();
    auto* layer = o->AddComponent<DrawLayer>();
    layer->referenceSprite = reference.handle();
    layer->drawCircleTemplate = drawCircle;
    layer->drawRectTemplate = drawRect;
    layer->eraseCircleTemplate = eraseCircle;
    layer->eraseRectTemplate = eraseRect;
    layer->cam = MakeCamera(o->name() + "_cam", engine::CameraClearFlags::Nothing, 0);
    layer->completionCamera = MakeCamera(o->name() + "_completion", engine::CameraClearFlags::SolidColor, 1 << 8);
    if (configure) configure(*layer);
    o->SetActive(true);
    return *layer;
  }

  Vantor::Tool& MakeTool(int relation, float scale) {
    auto o = engine::Object::Create("tool" + std::to_string(++tools));
    o->AddComponent<Vantor::PlayObj>();
    auto* tool = o->AddComponent<Vantor::Tool>();
    tool->layerRelation = relation;
    tool->toolScale = scale;
    return *tool;
  }

  // Holds the tool at a point given in pixels of the 12-pixel pictures (the origin at their centre).
  void HoldAt(Vantor::Tool& tool, float px, float py) {
    tool.active = true;
    const engine::Vector3 at((px - 6.0f) / 100.0f, (py - 6.0f) / 100.0f, -1);
    tool.transform().SetPosition(at);
    // The tool's play object writes its logical position every frame: it moves there too.
    if (auto* play = tool.GetComponent<Vantor::PlayObj>()) play->SetPosition(at);
  }

  // The stroke value of a pixel (strokes keep it in every channel).
  static int StrokeAt(const DrawLayer& layer, int x, int y) { return layer.strokeTexture()->texels().At(x, y).a; }
  static int StrokePixels(const DrawLayer& layer) {
    int n = 0;
    for (const auto& c : layer.strokeTexture()->texels().pixels) n += c.a > 0;
    return n;
  }
  static void FillStrokes(const DrawLayer& layer, int x0, int y0, int x1, int y1) {
    auto& texels = layer.strokeTexture()->colorBuffer();
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) texels.At(x, y) = engine::Color32(255, 255, 255, 255);
  }

  // A template whose status rule raises "paint" by 10 points a correct action.
  void ActiveTemplate() {
    auto o = engine::Object::Create("template");
    o->SetActive(false);
    auto* t = o->AddComponent<Vantor::Template>();
    t->statusIncreaseOnCorrectAction = {{10, "paint"}};
    Vantor::Template::activeInstance = t->HandleAs<Vantor::Template>();
    statusBefore = Vantor::StatusBarController::GetStatValue("paint");
  }
  // How far the template's status rule raised "paint" since ActiveTemplate.
  float Raised() const { return Vantor::StatusBarController::GetStatValue("paint") - statusBefore; }

  // Particle slots for INTERACTIVE and ON_ERASE on the picture, each with an emitter of its own.
  static void GiveParticles(engine::Object& reference) {
    auto* slots = reference.AddComponent<Kestrova::Particles::ParticlePresetController>();
    auto dot = std::make_shared<engine::Texture2D>(2, 2);
    for (auto key : {Vantor::PlayObj::Event::INTERACTIVE, Vantor::PlayObj::Event::ON_ERASE}) {
      auto o = engine::Object::Create("emitter", &reference);
      auto* emitter = o->AddComponent<ParticlesController>();
      emitter->imageRes = engine::Sprite::Create(dot, engine::Rect(0, 0, 2, 2));
      emitter->tParent = reference.handle();
      slots->AddSlot({key, emitter->HandleAs<ParticlesController>()});
    }
  }
  static bool Sparkling(engine::Object& reference, Vantor::PlayObj::Event key) {
    return reference.GetComponent<Vantor::PlayObj>()->ParticleIsPlaying(key);
  }

  engine::Handle<engine::Object> drawCircle, drawRect, eraseCircle, eraseRect;
  float statusBefore = 0;

 private:
  engine::Handle<engine::Object> Stamp(const std::string& name, const std::string& layerName, bool round) {
    auto o = engine::Object::Create(name);
    o->SetLayer(engine::LayerNames::NameToLayer(layerName));
    auto picture = Picture(128, 128, [round](int x, int y) {
      const float dx = static_cast<float>(x) + 0.5f - 64.0f, dy = static_cast<float>(y) + 0.5f - 64.0f;
      const bool inside = !round || std::sqrt(dx * dx + dy * dy) <= 64.0f;
      return inside ? engine::Color32(255, 255, 255, 255) : engine::Color32(0, 0, 0, 0);
    });
    o->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(picture, engine::Rect(0, 0, 128, 128));
    o->SetActive(false);
    return o;
  }

  engine::Handle<engine::Camera> MakeCamera(const std::string& name, engine::CameraClearFlags clear, int mask) {
    auto o = engine::Object::Create(name);
    auto* camera = o->AddComponent<engine::Camera>();
    camera->clearFlags = clear;
    camera->cullingMask = mask;
    camera->backgroundColor = engine::Color(0, 0, 0, 0);
    return camera->HandleAs<engine::Camera>();
  }

  int tools = 0;
};
