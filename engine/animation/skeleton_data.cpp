/*
 * Reads skeleton descriptions from JSON and answers lookups by name in the result. FromJson goes
 * through bones, slots, skins and animations in that order, because later parts name earlier ones
 * and the names are turned into indices on the way. A name that cannot be resolved throws, so a
 * caller gets either a complete skeleton or none. A startup hook registers the loader for the file
 * ending, which leads through LoadFromFile to FromJson.
 */
#include "engine/animation/skeleton_data.h"
#include "engine/json_file.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/resources.h"

namespace engine {

// Looks up the slot's index first and the attachment's name within it. The result points into the
// skin, so the skin has to outlive it.
const SkeletonAttachment* SkeletonSkin::Find(int slot, const std::string& attachmentName) const {
  auto s = attachments.find(slot);
  if (s == attachments.end()) return nullptr;
  auto a = s->second.find(attachmentName);
  return a == s->second.end() ? nullptr : &a->second;
}

// Searches from the front, so the first of several bones with the same name is found; -1 means
// none.
int SkeletonData::FindBone(const std::string& boneName) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slotName) return static_cast<int>(i);
  return -1;
}

const SkeletonSkin* SkeletonData::FindSkin(const std::string& skinName) const {
  for (const auto& s : skins)
    if (s.name == skinName) return &s;
  return nullptr;
}

// Track entries keep this pointer while they play, so the list of animations must not change once
// a state uses the data.
const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& animationName) const {
  for (const auto& a : animations)
    if (a.name == animationName) return &a;
  return nullptr;
}

namespace {
// Being marked as not returning, it lets the checks in FromJson carry on below without an else
// branch.
[[noreturn]] void Bad(const std::string& name, const std::string& what) {
  throw std::runtime_error("skeleton '" + name + "': " + what);
}
}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const std::string& name, const nlohmann::json& data) {
  // Checked first because the value() calls below would throw a less telling error on anything but
  // an object.
  if (!data.is_object()) Bad(name, "not an object");
  auto out = std::make_shared<SkeletonData>();
  out->name = name;
  out->scale = data.value("scale", 1.0f);
  out->defaultMix = data.value("defaultMix", 0.0f);
  for (const auto& b : data.value("bones", nlohmann::json::array())) {
    SkeletonBoneData bone;
    bone.name = b.at("name").get<std::string>();
    if (b.contains("parent")) {
      // Searches the bones read so far, so a parent has a lower index than its children and a bone
      // cannot be its own parent. A single pass from front to back therefore meets parents first.
      bone.parent = out->FindBone(b["parent"].get<std::string>());
      if (bone.parent < 0) Bad(name, "bone '" + bone.name + "' comes before its parent");
    }
    bone.x = b.value("x", 0.0f);
    bone.y = b.value("y", 0.0f);
    bone.rotation = b.value("rotation", 0.0f);
    bone.scaleX = b.value("scaleX", 1.0f);
    bone.scaleY = b.value("scaleY", 1.0f);
    out->bones.push_back(std::move(bone));
  }
  // Has to come before the slots, which use the first bone as their default.
  if (out->bones.empty()) Bad(name, "no bones");
  for (const auto& s : data.value("slots", nlohmann::json::array())) {
    SkeletonSlotData slot;
    slot.name = s.at("name").get<std::string>();
    slot.bone = out->FindBone(s.value("bone", out->bones[0].name));
    if (slot.bone < 0) Bad(name, "slot '" + slot.name + "' on an unknown bone");
    slot.attachment = s.value("attachment", std::string());
    if (s.contains("color")) {
      const auto& c = s["color"];
      // Takes three or four numbers: [1, 0.5, 0] gets alpha 1. Fewer than three make at() throw.
      slot.color = Color(c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(), c.size() > 3 ? c[3].get<float>() : 1.0f);
    }
    out->slots.push_back(std::move(slot));
  }
  for (const auto& k : data.value("skins", nlohmann::json::array())) {
    SkeletonSkin skin;
    skin.name = k.at("name").get<std::string>();
    // Kept in a named variable because items() refers to the object it walks; a temporary would be
    // gone during the loop.
    const nlohmann::json bySlot = k.value("attachments", nlohmann::json::object());
    for (const auto& [slotName, entries] : bySlot.items()) {
      const int slot = out->FindSlot(slotName);
      if (slot < 0) Bad(name, "skin '" + skin.name + "' names an unknown slot '" + slotName + "'");
      for (const auto& [attachmentName, a] : entries.items()) {
        SkeletonAttachment attachment;
        attachment.name = attachmentName;
        attachment.x = a.value("x", 0.0f);
        attachment.y = a.value("y", 0.0f);
        attachment.rotation = a.value("rotation", 0.0f);
        attachment.width = a.value("width", 0.0f);
        attachment.height = a.value("height", 0.0f);
        attachment.scaleX = a.value("scaleX", 1.0f);
        attachment.scaleY = a.value("scaleY", 1.0f);
        // Filed under the slot's index, the same key SkeletonSkin::Find looks up.
        skin.attachments[slot][attachmentName] = std::move(attachment);
      }
    }
    out->skins.push_back(std::move(skin));
  }
  for (const auto& a : data.value("animations", nlohmann::json::array())) {
    SkeletonAnimationData animation;
    animation.name = a.at("name").get<std::string>();
    // An animation without a duration gets 0, which playback treats as having no length.
    animation.duration = a.value("duration", 0.0f);
    for (const auto& e : a.value("events", nlohmann::json::array())) {
      SkeletonEventData event;
      event.time = e.value("time", 0.0f);
      event.name = e.at("name").get<std::string>();
      event.intValue = e.value("int", 0);
      event.floatValue = e.value("float", 0.0f);
      event.stringValue = e.value("string", std::string());
      animation.events.push_back(std::move(event));
    }
    for (const auto& k : a.value("attachments", nlohmann::json::array())) {
      SkeletonAttachmentKey key;
      // Stored as an index, so that applying the key needs no search for the slot's name first.
      key.slot = out->FindSlot(k.at("slot").get<std::string>());
      if (key.slot < 0) Bad(name, "animation '" + animation.name + "' keys an unknown slot");
      key.time = k.value("time", 0.0f);
      key.attachment = k.value("name", std::string());
      animation.attachmentKeys.push_back(std::move(key));
    }
    auto byTime = [](const auto& x, const auto& y) { return x.time < y.time; };
    // The file may list events and keys out of time order. The stable sort keeps those with equal
    // times in the order they were written.
    std::stable_sort(animation.events.begin(), animation.events.end(), byTime);
    std::stable_sort(animation.attachmentKeys.begin(), animation.attachmentKeys.end(), byTime);
    out->animations.push_back(std::move(animation));
  }
  return out;
}

std::shared_ptr<SkeletonData> SkeletonData::LoadFromFile(const std::filesystem::path& file) {
  // The name taken from the file also appears in the error messages of FromJson.
  return FromJson(ResourceNameOf(file), ReadJsonFile(file));
}

ENGINE_ON_STARTUP([](Engine& engine) {
  engine.resources().RegisterLoader<SkeletonData>({".skeleton.json"}, &SkeletonData::LoadFromFile);
});

}  // namespace engine
