#pragma once

#include "club/ui/reference_rect_match.h"

namespace Kestrova::Subscription::UI {

// Keeps its own width (with its current anchors) at the reference rectangle's width, undoing its
// own horizontal scale, its parent's and the reference's.
class MatchWidth : public ReferenceRectMatch {
  ENGINE_CLASS(MatchWidth, ReferenceRectMatch)

 protected:
  void Match(engine::RectTransform& local, const engine::RectTransform& reference) override;
};

}  // namespace Kestrova::Subscription::UI
