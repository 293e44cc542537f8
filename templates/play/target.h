#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace Vantor {

// A drop spot of the drag templates: hidden itself, its outline (`targetLines`) shown while it is
// free. A spot that accepts several items is never taken, so it pays for every item placed on it.
class Target : public engine::Component {
  ENGINE_CLASS(Target, engine::Component)

 public:
  bool targetAcceptsMultipleObjects = false;
  engine::Handle<engine::Object> targetLines;
  bool _rewardGiven = false;
  bool _finishedSnapping = false;
  bool spotTaken = false;
  // Items sent onto the spot whose snap has not finished yet (a shared spot counts each); the
  // scene's end waits while any spot awaits one. Run time.
  int snapsAwaited = 0;

  static void Describe(engine::ComponentBuilder<Target>& d) {
    d.Field("targetAcceptsMultipleObjects", &Target::targetAcceptsMultipleObjects)
        .Field("targetLines", &Target::targetLines);
  }

  bool IsSpotTaken() const { return spotTaken; }
  bool rewardGiven() const { return _rewardGiven; }
  bool finishedSnapping() const { return _finishedSnapping; }
  bool AwaitsSnap() const { return snapsAwaited > 0; }
  // An item is on its way onto the spot; its snap ends with FinishSnapping.
  void AwaitSnap() { ++snapsAwaited; }
  void FinishSnapping();
  void TakeSpot();
  void FreeSpot();

 protected:
  void OnCreate() override;
};

}  // namespace Vantor
