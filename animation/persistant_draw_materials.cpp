/*
 * Hands painted strokes from one scene's instance to the next through the static handle.
 * SaveMaterials has to run while the old layers still exist; the copies then travel with the kept
 * object. The next instance's first frame takes over the handle and starts the old one's
 * RestoreRoutine, which matches copies to layers by toolRelation and then removes its own object.
 * A scene-loaded listener ends the chain early for the scenes in clearScenes.
 */
#include "animation/persistant_draw_materials.h"

#include <algorithm>

#include "animation/draw_layer.h"
#include "animation/draw_layer_shaders.h"
#include "animation/readable_texture.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/scene_manager.h"

ENGINE_REGISTER_COMPONENT(PersistantDrawMaterials);

engine::Handle<PersistantDrawMaterials> PersistantDrawMaterials::instance;

ENGINE_ON_STARTUP_RESET(&PersistantDrawMaterials::ResetForTests);

void PersistantDrawMaterials::OnCreate() {
  // Claims the handle only when it is free: a kept instance must stay reachable until OnFirstFrame
  // has asked it to restore.
  if (!instance) instance = HandleAs<PersistantDrawMaterials>();
}

void PersistantDrawMaterials::OnFirstFrame() {
  auto me = HandleAs<PersistantDrawMaterials>();
  // Captures a handle instead of `this`, so a call arriving after removal finds null and does
  // nothing.
  loadedListener_ = engine::GetScenes().AddSceneLoadedListener([me](engine::Scene& scene, engine::LoadSceneMode) {
    if (auto* self = me.get()) self->OnSceneLoaded(scene);
  });
  // The old instance stops listening first, so a scene load during its short restore cannot
  // trigger OnSceneLoaded on it.
  if (PersistantDrawMaterials* previous = instance.get(); previous && previous != this) {
    previous->Unsubscribe();
    previous->LoadMaterials();
  }
  instance = me;
  engine::KeepAcrossLoads(&object());
}

void PersistantDrawMaterials::OnRemoved() {
  Unsubscribe();
  // An old instance is removed after its successor has taken the handle, so an unconditional reset
  // would lose the new one.
  if (instance.get() == this) instance.reset();
}

void PersistantDrawMaterials::Unsubscribe() {
  // -1 means not subscribed. This makes repeated calls harmless, as when OnSceneLoaded
  // unsubscribes and OnRemoved follows.
  if (loadedListener_ < 0) return;
  engine::GetScenes().RemoveSceneLoadedListener(loadedListener_);
  loadedListener_ = -1;
}

void PersistantDrawMaterials::OnSceneLoaded(engine::Scene& scene) {
  if (std::find(clearScenes.begin(), clearScenes.end(), scene.name()) == clearScenes.end()) return;
  Unsubscribe();
  if (instance.get() == this) instance.reset();
  engine::Remove(&object());
}

void PersistantDrawMaterials::SaveMaterials() {
  // Each save replaces the previous one. drawLayers takes every layer found but savedMaterials
  // skips some, so their indices do not correspond.
  drawLayers.clear();
  savedMaterials.clear();
  for (DrawLayer* layer : engine::Engine::Current().FindComponentsOfType<DrawLayer>()) {
    drawLayers.push_back(layer->HandleAs<DrawLayer>());
    if (layer->showOnStart) continue;
    const engine::Camera* camera = layer->cam.get();
    if (!camera || !camera->targetTexture()) continue;
    savedMaterials.emplace_back(layer->toolRelation,
                                External::ReadableTexture::MakeTextureReadable(camera->targetTexture()));
  }
  saved_ = true;
  engine::Engine::Current().log().Log("materials saved: " + std::to_string(savedMaterials.size()));
}

void PersistantDrawMaterials::LoadMaterials() { StartRoutine(RestoreRoutine()); }

engine::Routine PersistantDrawMaterials::RestoreRoutine() {
  co_await engine::WaitFrame{};
  if (saved_) {
    for (DrawLayer* layer : engine::Engine::Current().FindComponentsOfType<DrawLayer>()) {
      if (layer->showOnStart) continue;
      const engine::Camera* camera = layer->cam.get();
      const auto& target = camera ? camera->targetTexture() : nullptr;
      if (!target) continue;
      // The first copy with the same relation wins, and several layers sharing a relation all
      // receive it. An entry may hold no texture, hence the second test.
      auto kept = std::find_if(savedMaterials.begin(), savedMaterials.end(),
                               [&](const Vantor::SavedMaterial& m) { return m.id == layer->toolRelation; });
      if (kept == savedMaterials.end() || !kept->rt) continue;
      const auto previous = engine::RenderTexture::active();
      engine::Graphics::Blit(*kept->rt, target);
      engine::RenderTexture::SetActive(previous);
      if (auto* renderer = layer->meshRend.get())
        renderer->material().SetTexture(Kestrova::DrawLayerShaders::kEraseTex, target);
    }
    engine::Engine::Current().log().Log("materials loaded: " + std::to_string(savedMaterials.size()));
  }
  co_await engine::WaitFrame{};
  engine::Remove(&object());
}

void PersistantDrawMaterials::CombineAndSaveMasks(const std::vector<std::shared_ptr<engine::Texture2D>>& masks) {
  if (masks.empty() || !masks.front()) {
    engine::Engine::Current().log().Warning("PersistantDrawMaterials.CombineAndSaveMasks: no mask to combine");
    return;
  }
  const engine::Texture2D& first = *masks.front();
  std::vector<engine::Color32> result = first.texels().pixels;
  for (std::size_t m = 1; m < masks.size(); ++m) {
    const engine::Texture2D* mask = masks[m].get();
    if (!mask || mask->width() != first.width() || mask->height() != first.height()) {
      engine::Engine::Current().log().Warning("PersistantDrawMaterials.CombineAndSaveMasks: mask " + std::to_string(m) +
                                              " is not of the first mask's size; left out");
      continue;
    }
    const engine::Color32* further = mask->texels().pixels.data();
    const std::size_t n = result.size();
    // The whole pixel is replaced, and a later mask wins over an earlier partial one: reds of 0,
    // 128 and 40 end as 40, whereas a 255 is final. Equal sizes are required because one index
    // addresses the same pixel in both masks.
    for (std::size_t i = 0; i < n; ++i)
      if (result[i].r < 255 && further[i].r > 0) result[i] = further[i];
  }
  auto combined = std::make_shared<engine::Texture2D>(first.width(), first.height(), engine::TextureFormat::RGBA8);
  combined->SetPixels32(result);
  combined->Apply();
  combinedMasks.emplace_back(0, std::move(combined));
}

std::shared_ptr<engine::Texture2D> PersistantDrawMaterials::GetCombinedMask() const {
  return combinedMasks.empty() ? nullptr : combinedMasks.front().rt;
}
