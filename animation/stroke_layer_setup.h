#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/render/mesh_renderer.h"

namespace Kestrova {

// The first-frame steps the painting and erasing layers share: checking their reference picture,
// finding their quad's renderer and adding their looping tool sound.
class StrokeLayerSetUp {
 public:
  // What the reference lacks ("no reference sprite", no PlayObj on it, no picture shown), or empty
  // when it is usable.
  static std::string MissingReference(const engine::Object* reference);

  // When `missing` is not empty, logs the one line "<layer>.OnFirstFrame: <missing> on '<object>'; the
  // layer stays inert" and answers true.
  static bool StaysInert(const char* layer, const std::string& missing, const engine::Object& object);

  // The layer's mesh renderer: `meshRend` when set, else the object's own (added when missing),
  // which `meshRend` then names.
  static engine::MeshRenderer& MeshRendererOf(engine::Object& object, engine::Handle<engine::MeshRenderer>& meshRend);

  // A looping source of the clip on the object, not playing on its own; none without a clip.
  static engine::Handle<engine::AudioSource> AddLoopingSound(engine::Object& object,
                                                             const std::shared_ptr<engine::AudioClip>& clip,
                                                             float volume);
};

}  // namespace Kestrova
