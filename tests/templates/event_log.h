#pragma once

#include <functional>
#include <vector>

#include "animation/custom_animation.h"
#include "framework/play_obj.h"

// Hears every event its play object raises, in order; `also` (when set) looks at the scene as each
// one arrives.
class EventLog : public ::CustomAnimation {
  ENGINE_CLASS(EventLog, ::CustomAnimation)

 public:
  using Event = Vantor::PlayObj::Event;
  std::vector<Event> heard;
  std::function<void(Event)> also;
  void TriggerAnimation(Event key) override {
    heard.push_back(key);
    if (also) also(key);
  }

  // A log on the play object, which raises its events into it.
  static EventLog& On(Vantor::PlayObj& obj) {
    auto* log = obj.object().AddComponent<EventLog>();
    obj.customAnimation = log->HandleAs<::CustomAnimation>();
    return *log;
  }
};
