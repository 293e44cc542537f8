#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "framework/play_obj.h"

// Renders a smart object and the items put on it into its picture. So far it records the renders it
// is asked for; the off-screen render, the picture file and the offsets join it with the smart-object
// snapshots.
class SmartObjectGeneratorTemplate45 : public engine::Component {
  ENGINE_CLASS(SmartObjectGeneratorTemplate45, engine::Component)

 public:
  static constexpr int default_height = 768;

  struct Request {
    engine::Handle<Vantor::PlayObj> smartObject;
    std::vector<engine::Handle<engine::Object>> items;
  };
  // The GenerateSmart calls, oldest first.
  std::vector<Request> requests;

  void GenerateSmart(const engine::Handle<Vantor::PlayObj>& sObj,
                     const std::vector<engine::Handle<engine::Object>>& objects) {
    requests.push_back({sObj, objects});
  }
};
