#pragma once

#include <string>

#include "engine/component.h"

namespace Vantor {

// Hides one slot of the object's animated skeleton when the scene starts: the slot's attachment is
// cleared so that it draws nothing. Without a skeleton or without that slot nothing happens.
class RemoveAttachment : public engine::Component {
  ENGINE_CLASS(RemoveAttachment, engine::Component)

 public:
  std::string SlotName;

  static void Describe(engine::ComponentBuilder<RemoveAttachment>& d) {
    d.Field("SlotName", &RemoveAttachment::SlotName);
  }

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
