#pragma once

#include "framework/play_obj.h"

namespace Vantor {

// The play object of things physics moves in the thrown-object template: its frame step does
// nothing, so its logical transform never overrides the body.
class Template41PlayObj : public PlayObj {
  ENGINE_CLASS(Template41PlayObj, PlayObj)

 protected:
  void OnFrame() override {}
};

}  // namespace Vantor
