#pragma once

#include <vector>

#include "engine/callback_list.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/slicing/sliceable_layer.h"

namespace Vantor {

// The common base of every object the child may cut. It tells the templates that a cut happened:
// the slicing package calls InvokeOnSliced with the pieces of each cut of the object, a template
// that cuts the object itself calls it with no list.
class SliceableTemplate : public engine::Component, public engine::slicing::SliceableLayer {
  ENGINE_CLASS(SliceableTemplate, engine::Component)

 public:
  using Pieces = std::vector<engine::Handle<engine::Object>>;
  // A handler gets the pieces of the cut, or null when a subclass made the cut itself.
  using SlicedHandler = std::function<void(const Pieces*)>;

  engine::Handle<engine::Rigidbody2D> rb;        // may be empty; scene data or the subclass's first frame
  engine::CallbackList<const Pieces*> OnSliced;  // handlers run in the order they were added

  static void Describe(engine::ComponentBuilder<SliceableTemplate>& d) { d.Field("rb", &SliceableTemplate::rb); }
  static void DescribeOwnMembers(engine::OwnMemberBuilder<SliceableTemplate>& m) {
    m.Public("rb", &SliceableTemplate::rb).Public("OnSliced", &SliceableTemplate::OnSliced);
  }

  // Raises OnSliced with no list (a cut the subclass made itself).
  void InvokeOnSliced();
  // Raises OnSliced with the pieces of a cut.
  void InvokeOnSliced(const Pieces& results) override;

 protected:
  SliceableTemplate() = default;
};

}  // namespace Vantor
