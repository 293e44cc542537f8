/*
 * Funnels ten kinds of pointer event into one list of callbacks. Each handler override only names
 * its kind and passes the event to Raise(), which calls the matching entries in list order. The
 * event is handed on by reference, so a change made by one callback is seen by the next.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/pointer/begin_drag_handler.h"
#include "engine/pointer/drag_handler.h"
#include "engine/pointer/end_drag_handler.h"
#include "engine/pointer/initialize_potential_drag_handler.h"
#include "engine/pointer/pointer_click_handler.h"
#include "engine/pointer/pointer_down_handler.h"
#include "engine/pointer/pointer_enter_handler.h"
#include "engine/pointer/pointer_exit_handler.h"
#include "engine/pointer/pointer_up_handler.h"
#include "engine/type_builder.h"
#include "engine/ui/ui_scroll_handler.h"

namespace engine {

// The values follow from the order of the names, so inserting a kind in the middle renumbers those
// after it.
enum class EventTriggerType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  InitializePotentialDrag,
  BeginDrag,
  Drag,
  EndDrag,
  Scroll,
};

// Takes every pointer event its object receives and hands each to the entries of that kind, in the
// order they were added. Entries are added in code; an object with a trigger takes the drags and
// the wheel itself (the events stop here, whether or not an entry is there for them).
class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public InitializePotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public UiScrollHandler {
  ENGINE_BUILTIN_CLASS(EventTrigger, Component)

 public:
  // Several entries may share a kind: with entries for click, drag and click, one click calls the
  // first and the third.
  struct Entry {
    EventTriggerType eventID;
    // May be empty; Raise() passes over such an entry.
    std::function<void(PointerEventData&)> callback;
  };
  // Public, so entries can also be changed or removed directly; Add() only appends.
  std::vector<Entry> triggers;

  // Describes no fields, so the callbacks are not exposed as component data.
  static void Describe(ComponentBuilder<EventTrigger>&) {}

  void Add(EventTriggerType eventID, std::function<void(PointerEventData&)> callback) {
    // The callback was taken by value and is moved in, which saves a second copy of whatever it
    // captured.
    triggers.push_back({eventID, std::move(callback)});
  }

  void OnPointerEnter(PointerEventData& event) override { Raise(EventTriggerType::PointerEnter, event); }
  void OnPointerExit(PointerEventData& event) override { Raise(EventTriggerType::PointerExit, event); }
  void OnPointerDown(PointerEventData& event) override { Raise(EventTriggerType::PointerDown, event); }
  void OnPointerUp(PointerEventData& event) override { Raise(EventTriggerType::PointerUp, event); }
  void OnPointerClick(PointerEventData& event) override { Raise(EventTriggerType::PointerClick, event); }
  void OnInitializePotentialDrag(PointerEventData& event) override {
    Raise(EventTriggerType::InitializePotentialDrag, event);
  }
  void OnBeginDrag(PointerEventData& event) override { Raise(EventTriggerType::BeginDrag, event); }
  void OnDrag(PointerEventData& event) override { Raise(EventTriggerType::Drag, event); }
  void OnEndDrag(PointerEventData& event) override { Raise(EventTriggerType::EndDrag, event); }
  void OnScroll(PointerEventData& event) override { Raise(EventTriggerType::Scroll, event); }

 private:
  // Works on a copy of the whole list, so callbacks may change `triggers` freely. An entry added
  // during an event is first considered at the next one, and an entry removed during it can still
  // be called once more. Whatever a callback captures is copied along with it for each event,
  // drags included, so large captures by value are costly.
  void Raise(EventTriggerType eventID, PointerEventData& event);
};

}  // namespace engine
