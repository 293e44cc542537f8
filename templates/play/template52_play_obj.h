#pragma once

#include "framework/play_obj.h"

namespace Vantor {

// The play object of a hair strand: its frame step does nothing, so that physics moves the pieces
// cut from the strand.
class Template52PlayObj : public PlayObj {
  ENGINE_CLASS(Template52PlayObj, PlayObj)

 protected:
  void OnFrame() override {}
};

}  // namespace Vantor
