#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/color.h"

namespace engine {

class Sprite;

struct SkeletonBoneData {
  std::string name;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// A rectangle drawn at its slot's bone: centre offset, rotation (degrees) and size in skeleton units.
// `sprite` is the picture it shows when code swapped one in; without one the quad is drawn in the
// slot's colour alone.
struct SkeletonAttachment {
  std::string name;
  float x = 0, y = 0, rotation = 0, width = 0, height = 0, scaleX = 1, scaleY = 1;
  std::shared_ptr<const Sprite> sprite;
};

struct SkeletonSlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // shown in the setup pose; empty: nothing
  Color color = Color::White();
};

struct SkeletonSkin {
  std::string name;
  // slot index → attachment name → attachment
  std::map<int, std::map<std::string, SkeletonAttachment>> attachments;
  const SkeletonAttachment* Find(int slot, const std::string& attachmentName) const;
};

struct SkeletonEventData {
  float time = 0;
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

// A key of a slot's attachment: from `time` on the slot shows `attachment` (empty: nothing).
struct SkeletonAttachmentKey {
  int slot = 0;
  float time = 0;
  std::string attachment;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;
  std::vector<SkeletonEventData> events;          // by time
  std::vector<SkeletonAttachmentKey> attachmentKeys;  // by time
};

// The setup of a skeleton and its animations, read from a resource "<name>.skeleton.json":
//   {"scale": 0.01,
//    "bones": [{"name": "root"}, {"name": "head", "parent": "root", "x": 0, "y": 120, "rotation": 0,
//               "scaleX": 1, "scaleY": 1}],
//    "slots": [{"name": "face", "bone": "head", "attachment": "smile", "color": [1, 1, 1, 1]}],
//    "skins": [{"name": "default", "attachments": {"face": {"smile": {"x": 0, "y": 0, "rotation": 0,
//               "width": 80, "height": 60}}}}],
//    "defaultMix": 0.1,
//    "animations": [{"name": "idle", "duration": 1.0,
//                    "events": [{"time": 0.5, "name": "blink", "int": 0, "float": 0, "string": ""}],
//                    "attachments": [{"slot": "face", "time": 0.5, "name": "frown"}]}]}
// Bones list parents before children; "scale" turns skeleton units into the object's units. Lists keep
// their order (animations are also found by index).
class SkeletonData {
 public:
  using IsAsset = void;

  std::string name;
  float scale = 1;
  float defaultMix = 0;
  std::vector<SkeletonBoneData> bones;
  std::vector<SkeletonSlotData> slots;
  std::vector<SkeletonSkin> skins;
  std::vector<SkeletonAnimationData> animations;

  int FindBone(const std::string& boneName) const;
  int FindSlot(const std::string& slotName) const;
  const SkeletonSkin* FindSkin(const std::string& skinName) const;
  const SkeletonSkin* defaultSkin() const { return FindSkin("default"); }
  const SkeletonAnimationData* FindAnimation(const std::string& animationName) const;

  // Throws std::runtime_error on malformed data.
  static std::shared_ptr<SkeletonData> FromJson(const std::string& name, const nlohmann::json& data);
  static std::shared_ptr<SkeletonData> LoadFromFile(const std::filesystem::path& file);
};

}  // namespace engine
