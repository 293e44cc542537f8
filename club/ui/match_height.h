#pragma once

#include "club/ui/reference_rect_match.h"

namespace Kestrova::Subscription::UI {

// Keeps its own height (with its current anchors) at the reference rectangle's height times the
// reference's vertical scale.
class MatchHeight : public ReferenceRectMatch {
  ENGINE_CLASS(MatchHeight, ReferenceRectMatch)

 protected:
  void Match(engine::RectTransform& local, const engine::RectTransform& reference) override;
};

}  // namespace Kestrova::Subscription::UI
