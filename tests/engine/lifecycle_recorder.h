/*
 * Test component whose hooks append text to one process-wide list, so that calls on several
 * objects can be compared as a single sequence. A hook reads the label at the moment it runs, so
 * hooks that fire before the label is assigned are recorded under the default "r".
 */
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

// Records every lifecycle hook it receives, as "<label>.<Hook>", into one shared list.
class LifecycleRecorder : public engine::Component {
  ENGINE_CLASS(LifecycleRecorder, engine::Component)

 public:
  static std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
  }
  std::string label = "r";
  bool removeSelfOnCreate = false;

  static void Describe(engine::ComponentBuilder<LifecycleRecorder>& d) {
    d.Field("label", &LifecycleRecorder::label).Field("removeSelfOnCreate", &LifecycleRecorder::removeSelfOnCreate);
  }

 protected:
  void OnCreate() override {
    Add("OnCreate");
    // The event is recorded first because this call tears down the owning object.
    if (removeSelfOnCreate) engine::RemoveImmediate(&object());
  }
  void OnEnabled() override { Add("OnEnabled"); }
  void OnFirstFrame() override { Add("OnFirstFrame"); }
  void OnFrame() override { Add("OnFrame"); }
  void OnLateFrame() override { Add("OnLateFrame"); }
  void OnDisabled() override { Add("OnDisabled"); }
  void OnRemoved() override { Add("OnRemoved"); }

 private:
  void Add(const char* hook) { Events().push_back(label + "." + hook); }
};
