#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/data_asset.h"
#include "framework/default_sound_clips.h"

namespace Vantor {

// The framework's bank of default sounds, the resource "DefaultSounds" of the game's data.
class ScriptableDefaultSounds : public engine::DataAsset, public DefaultSoundClips {
  ENGINE_CLASS(ScriptableDefaultSounds, engine::DataAsset)

 public:
  static constexpr const char* RESOURCE_NAME = "DefaultSounds";

  static void Describe(engine::DataAssetBuilder<ScriptableDefaultSounds>& d) { DescribeClips(d); }
};

}  // namespace Vantor
