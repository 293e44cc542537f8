/*
 * Prepares a layer's object on its first frame, in helpers that keep no state of their own. The
 * text MissingReference returns is meant for StaysInert, whose answer tells the layer whether to
 * stop. The other two find or add components on the object and hand them back by reference or
 * handle.
 */
#include "animation/stroke_layer_setup.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "framework/play_obj.h"

namespace Kestrova {

// The checks run from the object to its PlayObj to its picture, and the first lack found is the
// one reported. An empty string means nothing is lacking.
std::string StrokeLayerSetUp::MissingReference(const engine::Object* reference) {
  if (!reference) return "no reference sprite";
  if (!reference->GetComponent<Vantor::PlayObj>())
    return "the reference sprite '" + reference->name() + "' has no PlayObj";
  const auto* picture = reference->GetComponent<engine::SpriteRenderer>();
  if (!picture || !picture->sprite || !picture->sprite->texture())
    return "the reference sprite '" + reference->name() + "' shows no picture";
  return {};
}

bool StrokeLayerSetUp::StaysInert(const char* layer, const std::string& missing, const engine::Object& object) {
  if (missing.empty()) return false;
  engine::Engine::Current().log().Warning(std::string(layer) + ".OnFirstFrame: " + missing + " on '" + object.name() +
                                          "'; the layer stays inert");
  return true;
}

engine::MeshRenderer& StrokeLayerSetUp::MeshRendererOf(engine::Object& object,
                                                       engine::Handle<engine::MeshRenderer>& meshRend) {
  // A renderer already named by the handle wins, even over one on the object itself. Otherwise the
  // one found or added below is stored in the handle, so later calls can end here.
  if (engine::MeshRenderer* set = meshRend.get()) return *set;
  auto* renderer = object.GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = object.AddComponent<engine::MeshRenderer>();
  meshRend = renderer->HandleAs<engine::MeshRenderer>();
  return *renderer;
}

engine::Handle<engine::AudioSource> StrokeLayerSetUp::AddLoopingSound(engine::Object& object,
                                                                      const std::shared_ptr<engine::AudioClip>& clip,
                                                                      float volume) {
  // Without a clip no component is added and the handle is empty. With one, each call adds another
  // source, so a layer should call this once per sound.
  if (!clip) return {};
  auto* source = object.AddComponent<engine::AudioSource>();
  source->clip = clip;
  source->loop = true;
  source->volume = volume;
  source->playOnAwake = false;
  return source->HandleAs<engine::AudioSource>();
}

}  // namespace Kestrova
