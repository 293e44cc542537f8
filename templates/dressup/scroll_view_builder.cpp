/*
 * Places the scroll arrows beside the category list and the item list it shows, and tells the
 * arrows which list to move. Arrows are found by fixed object names, and the category up arrow
 * decides between the two layouts: without it the scene counts as one list with item arrows.
 * ScrollViewBuilder opens a category first, then stores arrow and target handles in SetupArrows,
 * which OnFrame uses to place the arrows again. ScrollView shares the lookup and the placement
 * maths but keeps no targets.
 */
#include "templates/dressup/scroll_view_builder.h"

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/scroll_rect.h"
#include "templates/dressup/scroll_view_arrow.h"
#include "templates/dressup/scroll_view_item.h"
#include "templates/dressup/template45.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(ScrollViewBuilder);
ENGINE_REGISTER_COMPONENT(ScrollView);

namespace {

// The pixel height of the texture an arrow shows; 0 without a sprite.
float SpriteHeight(const PlayObj& arrow) {
  const auto* renderer = arrow.object().GetComponent<engine::SpriteRenderer>();
  if (!renderer || !renderer->sprite || !renderer->sprite->texture()) return 0;
  return static_cast<float>(renderer->sprite->texture()->height());
}

PlayObj* PlayObjOf(const engine::Handle<engine::Object>& o) { return o ? o->GetComponent<PlayObj>() : nullptr; }

// Does nothing when the arrow, its component or the list is missing, so the arrow keeps the list
// it had.
void GiveScrollRect(const engine::Handle<engine::Object>& arrow, engine::ScrollRect* list) {
  if (!arrow || !list) return;
  if (auto* a = arrow->GetComponent<ScrollViewArrow>()) a->AssignScrollRect(*list);
}

engine::RectTransform* RectOf(engine::Object* o) { return o ? o->GetComponent<engine::RectTransform>() : nullptr; }

// The item list a category list's controller shows now.
engine::Object* ShownList(const engine::Object& builder) {
  const auto* controller = builder.GetComponent<CategoryController>();
  return controller ? controller->currentlyActive.get() : nullptr;
}

}  // namespace

// Searches by component, so an object with the right name but no ScrollViewArrow is not found.
// With duplicate names the first one found wins.
engine::Handle<engine::Object> ScrollViewBuilder::ArrowNamed(const char* name) {
  for (ScrollViewArrow* arrow : engine::Engine::Current().FindComponentsOfType<ScrollViewArrow>())
    if (arrow->object().name() == name) return arrow->objectHandle();
  return {};
}

// Works at a hundredth of a world unit per rect unit. Vertical example: a 200 by 600 rect at (0,
// 0), scale 1, with arrow sprites 100 high at scale 1, gives top (1, 0.25) and bottom (1, -5.75),
// so the position is taken as the rect's top left corner.
void ScrollViewBuilder::PlaceArrows(PlayObj& topArrow, PlayObj& bottomArrow, const engine::RectTransform& placeTo,
                                    bool horizontal) {
  const engine::Vector3 p = placeTo.transform().position();
  const engine::Vector2 s(placeTo.rect().width, placeTo.rect().height);
  const engine::Vector3 k = placeTo.transform().localScale();
  const float t = SpriteHeight(topArrow);
  const float b = SpriteHeight(bottomArrow);
  const engine::Vector3 ts = topArrow.m_scale;
  const engine::Vector3 bs = bottomArrow.m_scale;
  engine::Vector3 top;
  engine::Vector3 bottom;
  // Here the rect's height runs along x and its width along y, and both arrows are turned by 90
  // degrees. The same 200 by 600 rect gives top (-0.25, 1) and bottom (5.75, 1).
  if (horizontal) {
    topArrow.m_eulerAngles = engine::Vector3(0, 0, 90);
    bottomArrow.m_eulerAngles = engine::Vector3(0, 0, 90);
    top = engine::Vector3(p.x - ts.x * t / 400, p.y + s.x / 200 * k.x, 0);
    bottom = engine::Vector3(p.x + s.y / 100 * k.y - bs.y * b / 400, p.y + s.x / 200 * k.x, 0);
  } else {
    top = engine::Vector3(p.x + s.x / 200 * k.x, p.y + ts.y * t / 400, 0);
    bottom = engine::Vector3(p.x + s.x / 200 * k.x, p.y - s.y / 100 * k.y + bs.y * b / 400, 0);
  }
  const engine::Camera* camera = engine::Camera::main();
  for (auto [arrow, point] : {std::pair{&topArrow, top}, std::pair{&bottomArrow, bottom}}) {
    engine::Vector3 at = point;
    // Without a main camera the computed point is used as it is, and the arrow ends at z -1.5.
    if (camera) at = camera->WorldToViewportPoint(camera->ViewportToWorldPoint(engine::Vector3(point.x, point.y, 0)));
    at.z -= 1.5f;
    arrow->m_position = at;
  }
}

// The order matters: SetupArrows reads the list the controller currently shows, so the first
// category is opened before it.
void ScrollViewBuilder::OnFirstFrame() {
  WarnAndUseMainCamera();
  OpenFirstCategory();
  SetupArrows();
  StartListScrolls();
}

void ScrollViewBuilder::OpenFirstCategory() {
  const Template45* owner = Template45::OnMainCamera();
  auto* controller = object().GetComponent<CategoryController>();
  if (!owner || !owner->addFirstItem || !controller || categories.empty()) return;
  engine::Object* cell = categories[0].get();
  auto* first = cell ? cell->GetComponent<ScrollViewItem>() : nullptr;
  // Falls back by one cell only: a remove cell followed by a category opens that category, while a
  // remove cell alone opens nothing.
  if (first && !first->item && categories.size() > 1) {
    cell = categories[1].get();
    first = cell ? cell->GetComponent<ScrollViewItem>() : nullptr;
  }
  if (!first || !first->item) return;
  // Goes straight to the controller instead of through the cell's OnClick, so no lock is checked
  // and nothing is saved as worn by this class.
  controller->ActivateItem(first->item.get(), first->Background(), first->ItemData());
}

void ScrollViewBuilder::SetupArrows() {
  scrollCatArrowUp = ArrowNamed("scroll_cat_up_btn");
  scrollCatArrowDown = ArrowNamed("scroll_cat_dn_btn");
  scrollItemArrowUp = ArrowNamed("scroll_itm_up_btn");
  scrollItemArrowDown = ArrowNamed("scroll_itm_dn_btn");
  auto* ownRect = object().GetComponent<engine::RectTransform>();
  PlayObj* itemUp = PlayObjOf(scrollItemArrowUp);
  PlayObj* itemDown = PlayObjOf(scrollItemArrowDown);
  // Single-list layout: the item arrows go beside this object's own rect. Their ScrollRect is not
  // assigned here, so they move the one they already hold.
  if (!scrollCatArrowUp) {
    if (itemUp && itemDown && ownRect) {
      goArrowUp = itemUp->HandleAs<PlayObj>();
      goArrowDown = itemDown->HandleAs<PlayObj>();
      goArrowTarget = ownRect->HandleAs<engine::RectTransform>();
      PlaceArrows(*itemUp, *itemDown, *ownRect);
    }
    return;
  }
  PlayObj* catUp = PlayObjOf(scrollCatArrowUp);
  PlayObj* catDown = PlayObjOf(scrollCatArrowDown);
  // The category pair and the item pair are handled independently, so a scene that lacks one still
  // gets the other.
  if (catUp && catDown && ownRect) {
    goArrowUpCat = catUp->HandleAs<PlayObj>();
    goArrowDownCat = catDown->HandleAs<PlayObj>();
    goArrowTargetCat = ownRect->HandleAs<engine::RectTransform>();
    PlaceArrows(*catUp, *catDown, *ownRect);
    auto* ownList = object().GetComponent<engine::ScrollRect>();
    GiveScrollRect(scrollCatArrowUp, ownList);
    GiveScrollRect(scrollCatArrowDown, ownList);
  }
  engine::Object* shown = ShownList(object());
  engine::RectTransform* shownRect = RectOf(shown);
  // The item arrows are tied to the list shown at this moment: its rect becomes the target that
  // OnFrame follows, and its ScrollRect the one they move.
  if (itemUp && itemDown && shownRect) {
    goArrowUp = itemUp->HandleAs<PlayObj>();
    goArrowDown = itemDown->HandleAs<PlayObj>();
    goArrowTarget = shownRect->HandleAs<engine::RectTransform>();
    PlaceArrows(*itemUp, *itemDown, *shownRect);
    auto* shownList = shown->GetComponent<engine::ScrollRect>();
    GiveScrollRect(scrollItemArrowUp, shownList);
    GiveScrollRect(scrollItemArrowDown, shownList);
  }
}

// SetupArrows fills a trio of handles only when both arrows and the target rect were found, so a
// single-list scene passes the first test and skips the second.
void ScrollViewBuilder::OnFrame() {
  if (goArrowUp && goArrowDown && goArrowTarget) PlaceArrows(*goArrowUp, *goArrowDown, *goArrowTarget);
  if (goArrowUpCat && goArrowDownCat && goArrowTargetCat)
    PlaceArrows(*goArrowUpCat, *goArrowDownCat, *goArrowTargetCat);
}

// Opens no category itself, so the item arrows are placed by whatever list the controller already
// shows.
void ScrollView::OnFirstFrame() {
  WarnAndUseMainCamera();
  SetupArrows();
  StartListScrolls();
}

void ScrollView::SetupArrows() {
  scrollCatArrowUp = ScrollViewBuilder::ArrowNamed("scroll_cat_up_btn");
  scrollCatArrowDown = ScrollViewBuilder::ArrowNamed("scroll_cat_dn_btn");
  scrollItemArrowUp = ScrollViewBuilder::ArrowNamed("scroll_itm_up_btn");
  scrollItemArrowDown = ScrollViewBuilder::ArrowNamed("scroll_itm_dn_btn");
  auto* ownRect = object().GetComponent<engine::RectTransform>();
  PlayObj* itemUp = PlayObjOf(scrollItemArrowUp);
  PlayObj* itemDown = PlayObjOf(scrollItemArrowDown);
  if (!scrollCatArrowUp) {
    if (itemUp && itemDown && ownRect) ScrollViewBuilder::PlaceArrows(*itemUp, *itemDown, *ownRect, horizontal);
    return;
  }
  PlayObj* catUp = PlayObjOf(scrollCatArrowUp);
  PlayObj* catDown = PlayObjOf(scrollCatArrowDown);
  engine::Object* shown = ShownList(object());
  engine::RectTransform* shownRect = RectOf(shown);
  // All or nothing, unlike ScrollViewBuilder: one missing arrow or rect leaves both pairs unplaced
  // and without a list.
  if (!catUp || !catDown || !itemUp || !itemDown || !ownRect || !shownRect) return;
  ScrollViewBuilder::PlaceArrows(*catUp, *catDown, *ownRect, horizontal);
  ScrollViewBuilder::PlaceArrows(*itemUp, *itemDown, *shownRect, horizontal);
  auto* ownList = object().GetComponent<engine::ScrollRect>();
  GiveScrollRect(scrollCatArrowUp, ownList);
  GiveScrollRect(scrollCatArrowDown, ownList);
  auto* shownList = shown->GetComponent<engine::ScrollRect>();
  GiveScrollRect(scrollItemArrowUp, shownList);
  GiveScrollRect(scrollItemArrowDown, shownList);
}

}  // namespace Vantor
