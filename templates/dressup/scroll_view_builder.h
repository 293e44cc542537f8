#pragma once

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "framework/play_obj.h"
#include "templates/dressup/item_list_builder.h"

namespace Vantor {

// The scroll lists of a dress-up scene at run time: at its first frame it finds, places and wires
// the scroll arrows and starts every list's teaser scroll; every frame it keeps the arrows beside
// their lists. It sits on the category list (or the single list) beside its CategoryController.
class ScrollViewBuilder : public ItemListBuilder {
  ENGINE_CLASS(ScrollViewBuilder, ItemListBuilder)

 public:
  engine::Handle<engine::Object> scrollCatArrowUp;
  engine::Handle<engine::Object> scrollCatArrowDown;
  engine::Handle<engine::Object> scrollItemArrowUp;
  engine::Handle<engine::Object> scrollItemArrowDown;
  engine::Handle<PlayObj> goArrowUp;
  engine::Handle<PlayObj> goArrowDown;
  engine::Handle<engine::RectTransform> goArrowTarget;
  engine::Handle<PlayObj> goArrowUpCat;
  engine::Handle<PlayObj> goArrowDownCat;
  engine::Handle<engine::RectTransform> goArrowTargetCat;

  static void Describe(engine::ComponentBuilder<ScrollViewBuilder>& d) {}

  void SetupArrows();
  // With the template's addFirstItem: opens the first category (the second cell when the first is
  // the remove cell).
  void OpenFirstCategory();
  // The arrow named `name` among the active scroll arrows; none without.
  static engine::Handle<engine::Object> ArrowNamed(const char* name);
  // Puts the two arrows at the top and bottom of `placeTo` (in its world place, through the main
  // camera's viewport).
  static void PlaceArrows(PlayObj& topArrow, PlayObj& bottomArrow, const engine::RectTransform& placeTo,
                          bool horizontal);
  void PlaceArrows(PlayObj& topArrow, PlayObj& bottomArrow, const engine::RectTransform& placeTo) {
    PlaceArrows(topArrow, bottomArrow, placeTo, horizontal);
  }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

// The older twin of ScrollViewBuilder: it places its arrows once at its first frame and does not
// follow the lists. Nothing in the system refers to it.
class ScrollView : public ItemListBuilder {
  ENGINE_CLASS(ScrollView, ItemListBuilder)

 public:
  engine::Handle<engine::Object> scrollCatArrowUp;
  engine::Handle<engine::Object> scrollCatArrowDown;
  engine::Handle<engine::Object> scrollItemArrowUp;
  engine::Handle<engine::Object> scrollItemArrowDown;

  void SetupArrows();

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
