/*
 * Runs a dress-up or decorate scene: it wires the buttons, bin and photo gallery, restores
 * purchases and used items, and stores the used items again. Creation collects what later steps
 * rely on, such as oneColumnMode and the bin; the first frame then reads the purchases, lifts
 * locks and puts items back. Used items are held as JSON texts in selectedItemList, which
 * SavePlayerData stores in dress-up mode and SavePlayerDecorateData rebuilds from the scene in
 * decorate mode. The static lastItemIndex outlives a scene, so creation resets it.
 */
#include "templates/dressup/template45.h"

#include <algorithm>

#include "ads/ad_services.h"
#include "animation/photo_gallery.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/ui/image.h"
#include "templates/dressup/button.h"
#include "templates/dressup/category_controller.h"
#include "templates/dressup/decorate_item.h"
#include "templates/dressup/scroll_view_arrow.h"
#include "templates/dressup/scroll_view_builder.h"
#include "templates/dressup/scroll_view_item.h"
#include "templates/dressup/template45_item.h"
#include "templates/dressup/template45_saved_lists.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template45);
ENGINE_ON_STARTUP_RESET(&Template45::ResetForTests);

float Template45::lastItemIndex = -1;

namespace {

using Lists = Template45SavedLists;

// Null covers both a missing object and one without a PlayObj, so callers need a single check.
PlayObj* PlayObjNamed(const char* name) {
  engine::Object* o = engine::Object::Find(name);
  return o ? o->GetComponent<PlayObj>() : nullptr;
}

void PutOnUiLayer(engine::Object& o) {
  if (auto* renderer = o.GetComponent<engine::SpriteRenderer>()) {
    renderer->sortingLayerName = "UI";
    renderer->sortingOrder = 3;
  }
}

void SetVisible(const engine::Handle<PlayObj>& obj, bool visible) {
  if (PlayObj* o = obj.get()) o->SetVisible(visible);
}

void SetArrowsGalleryFlag(bool active) {
  for (ScrollViewArrow* arrow : engine::Engine::Current().FindComponentsOfType<ScrollViewArrow>())
    arrow->photoGalleryActive = active;
}

// The category list's controller (beside the builder), or none.
CategoryController* CategoryListController() {
  auto* builder = engine::Engine::Current().FindComponentOfType<ScrollViewBuilder>(true);
  return builder ? builder->object().GetComponent<CategoryController>() : nullptr;
}

// The controller beside the ScrollViewBuilder runs the list of categories; one without a builder
// runs the items of a category. Loops that open, close or clear lists use this test to leave the
// category list alone.
bool IsItemList(const CategoryController& c) { return !c.object().GetComponent<ScrollViewBuilder>(); }

void LowerLastItemIndex(const ScrollViewItem& cell) {
  const float z = cell.transform().position().z;
  if (z < Template45::lastItemIndex) Template45::lastItemIndex = z;
}

}  // namespace

Template45* Template45::OnMainCamera() {
  if (engine::Camera* camera = engine::Camera::main())
    if (auto* t = camera->object().GetComponent<Template45>()) return t;
  return nullptr;
}

void Template45::OnCreate() {
  Template::OnCreate();
  lastItemIndex = -1;
  engine::Engine& e = engine::Engine::Current();
  if (engine::Object* bin = engine::Object::Find("bin_obj")) {
    if (auto* obj = bin->GetComponent<PlayObj>()) binObj = obj->HandleAs<PlayObj>();
    if (auto* renderer = bin->GetComponent<engine::SpriteRenderer>()) {
      binObjRenderer = renderer->HandleAs<engine::SpriteRenderer>();
      // Only the drawing is switched off, and ShowBin switches it on again; the bin's object and
      // collider are left as they are.
      renderer->SetEnabled(false);
    }
    if (auto* collider = bin->GetComponent<engine::PolygonCollider2D>())
      binCollider = collider->HandleAs<engine::PolygonCollider2D>();
    bin->AddComponent<engine::AudioSource>();
  }
  if (auto* builder = e.FindComponentOfType<ScrollViewBuilder>(true)) isHorizontal = builder->horizontal;
  // The count includes the category list's own controller when there is one: that plus a single
  // item list makes 2, hence one column, while two item lists make 3.
  oneColumnMode = e.FindComponentsOfType<CategoryController>(true).size() < 3;
  if (PlayObj* clear = PlayObjNamed("btn_clear")) {
    // Any click action already set is kept and runs before the clearing.
    std::function<void()> before = clear->onClick;
    clear->onClick = [before, this] {
      if (before) before();
      RemoveAllItems();
    };
  }
  allDecorateItems.clear();
  for (DecorateItem* d : e.FindComponentsOfType<DecorateItem>(true))
    allDecorateItems.push_back(d->HandleAs<DecorateItem>());
}

void Template45::OnFirstFrame() {
  Template::OnFirstFrame();
  engine::Engine& e = engine::Engine::Current();
  purchaseList.clear();
  selectedItemList.clear();
  if (std::string value; Lists::Read(Lists::PurchasedItemsKey(sceneID), value))
    purchaseList = Lists::PurchasedEntries(value);
  RemoveLocks();
  if (saveProgress) {
    // A successful read rules out the first-visit branches below, even if it yields no entries.
    if (std::string value; Lists::Read(Lists::UsedItemsKey(sceneID), value)) {
      selectedItemList = Lists::UsedEntries(value);
      AutoAddItems();
    } else if (addFirstItem) {
      AutoAddFirstItems();
    } else if (!oneColumnMode) {
      // A first visit opens the list of category 0; the other lists stay closed.
      CategoryController* categories = CategoryListController();
      for (CategoryController* c : e.FindComponentsOfType<CategoryController>(true)) {
        if (!IsItemList(*c)) continue;
        c->object().SetActive(c->categoryID == 0);
        // The category list keeps the open list in currentlyActive, so it has to be told which one
        // was opened here.
        if (c->categoryID == 0 && categories) categories->currentlyActive = c->objectHandle();
      }
    }
  }
  if (auto* gallery = e.FindComponentOfType<::PhotoGallery>()) {
    photoGallery = gallery->HandleAs<::PhotoGallery>();
    // The number returned is kept so that OnRemoved can unsubscribe; -1 means no listener was
    // added. The handle still reaches the gallery once it is hidden.
    galleryListener_ = gallery->deletedLastPhoto.AddListener([this] { DeletedLastPhoto(); });
    gallery->object().SetActive(false);
  }
  if (PlayObj* photo = PlayObjNamed("btn_take_photo")) {
    btnTakePhoto = photo->HandleAs<PlayObj>();
    // Unlike btn_clear, the photo, next and back buttons lose any click action set before.
    photo->onClick = [this] { TakePhoto(); };
  }
  if (engine::Object* next = engine::Object::Find("btn_next")) {
    btnNext = next->handle();
    if (auto* obj = next->GetComponent<PlayObj>()) obj->onClick = [this] { OnNextButtonCLick(); };
    PutOnUiLayer(*next);
  }
  if (PlayObj* back = PlayObjNamed("btn_back")) {
    btnBack = back->HandleAs<PlayObj>();
    PutOnUiLayer(back->object());
    back->onClick = [this] { CloseGallery(); };
    back->SetVisible(false);
  }
  // Items follow the pointer only in decorate mode, where the remove button is also turned off
  // whatever the scene data says.
  for (DecorateItem* d : e.FindComponentsOfType<DecorateItem>()) d->canFollowMouse = !dressupMode;
  if (!dressupMode) showRemoveBtn = false;
}

void Template45::OnFrame() { Template::OnFrame(); }

void Template45::OnRemoved() {
  // The listener captures this template, so it must go before the template does; otherwise the
  // gallery could call into a removed object.
  if (::PhotoGallery* gallery = photoGallery.get(); gallery && galleryListener_ >= 0)
    gallery->deletedLastPhoto.RemoveListener(galleryListener_);
  Template::OnRemoved();
}

void Template45::RemoveLocks() {
  engine::Engine& e = engine::Engine::Current();
  // With ads disabled, cells lose their locks whatever was bought. The second loop goes by
  // purchases alone.
  if (Kestrova::Ads::AdServices::state() == Kestrova::Ads::AdServices::STATE_DISABLED)
    for (ScrollViewItem* cell : e.FindComponentsOfType<ScrollViewItem>(true)) cell->RemoveLock(true);
  for (ScrollViewItem* cell : e.FindComponentsOfType<ScrollViewItem>()) {
    const CategoryController* list = cell->categoryController.get();
    // A purchase lifts only the cell of its own category and item.
    const int category = oneColumnMode || !list ? 0 : list->categoryID;
    for (const std::string& entry : purchaseList)
      if (const auto bought = Template45Purchase::FromJson(entry);
          bought && bought->item_index == cell->itemID && bought->category == category)
        cell->RemoveLock(false);
  }
}

void Template45::AutoAddItems() {
  engine::Engine& e = engine::Engine::Current();
  const auto cells = e.FindComponentsOfType<ScrollViewItem>();
  for (CategoryController* c : e.FindComponentsOfType<CategoryController>(true)) {
    for (const std::string& entry : selectedItemList) {
      const auto used = Template45Item::FromJson(entry);
      // Entries that cannot be read are skipped, and the others are still restored.
      if (!used || used->category != c->categoryID) continue;
      for (ScrollViewItem* cell : cells) {
        // Used entries count one below the cell's itemID, unlike purchases, which match it
        // directly: item_index 2 belongs to the cell with itemID 3.
        if (cell->categoryController.get() != c || cell->itemID != used->item_index + 1) continue;
        c->ActivateItemsOnStart(cell->item.get(), cell->Background(), used, dressupMode);
        LowerLastItemIndex(*cell);
      }
    }
  }
  // A single column has no other list to close. Otherwise the lists are closed only now, after
  // their items are in place, and category 0 is left open.
  if (oneColumnMode) return;
  CategoryController* categories = CategoryListController();
  for (CategoryController* c : e.FindComponentsOfType<CategoryController>(true)) {
    if (!IsItemList(*c)) continue;
    c->object().SetActive(c->categoryID == 0);
    if (c->categoryID == 0 && categories) categories->currentlyActive = c->objectHandle();
  }
}

void Template45::AutoAddFirstItems() {
  engine::Engine& e = engine::Engine::Current();
  const auto lists = e.FindComponentsOfType<CategoryController>(true);
  const auto cells = e.FindComponentsOfType<ScrollViewItem>();
  const int n = static_cast<int>(lists.size());
  // Categories are filled in ascending order of ID. The IDs must lie below the number of
  // controllers: with 4 of them, 0 to 3 are visited.
  for (int id = 0; id < n; ++id) {
    for (CategoryController* c : lists) {
      if (!IsItemList(*c) || c->categoryID != id) continue;
      // The first real item: after the remove cell when the list has one.
      const bool hasRemoveCell = std::any_of(cells.begin(), cells.end(), [&](const ScrollViewItem* cell) {
        return cell->categoryController.get() == c && cell->itemID == 0 && !cell->item;
      });
      const int first = hasRemoveCell ? 1 : 0;
      for (ScrollViewItem* cell : cells) {
        // Only the cell with the first ID is tried. If its object has children it is passed over
        // and no later cell takes its place, so that list starts without an item.
        if (cell->categoryController.get() != c || cell->itemID != first || cell->object().childCount() > 0) continue;
        // There is no stored record to restore from, hence the empty optional.
        c->ActivateItemsOnStart(cell->item.get(), cell->Background(), std::nullopt, true);
        LowerLastItemIndex(*cell);
      }
    }
  }
}

void Template45::SavePlayerData() {
  // In decorate mode nothing is written here, so RemoveAllItems and ForgetUsedCategory then change
  // only the list in memory.
  if (!dressupMode) return;
  Lists::Write(Lists::UsedItemsKey(sceneID), Lists::UsedValue(selectedItemList));
}

void Template45::ForgetUsedCategory(int category) {
  const auto before = selectedItemList.size();
  std::erase_if(selectedItemList, [category](const std::string& entry) {
    const auto e = Template45Item::FromJson(entry);
    // An entry that cannot be read matches no category and is kept.
    return e && e->category == category;
  });
  // The unchanged size shows that nothing matched, which spares a needless write.
  if (selectedItemList.size() != before) SavePlayerData();
}

void Template45::SavePlayerDecorateData() {
  if (dressupMode) return;
  // The list is rebuilt from the items in the scene, so copies that are gone drop out of the
  // stored value.
  selectedItemList.clear();
  for (DecorateItem* d : engine::Engine::Current().FindComponentsOfType<DecorateItem>()) {
    if (!d->itemData) continue;
    // The position must go into itemData before ToJson turns it into text, or the entry would
    // carry an older place.
    d->SavePositionData();
    selectedItemList.push_back(d->itemData->ToJson());
  }
  // The key follows the active template's scene and falls back to this one's when none is active.
  const Template* active = Template::activeInstance.get();
  Lists::Write(Lists::UsedItemsKey(active ? active->sceneID : sceneID), Lists::UsedValue(selectedItemList));
}

void Template45::RemoveAllItems() {
  engine::Engine& e = engine::Engine::Current();
  for (DecorateItem* d : e.FindComponentsOfType<DecorateItem>()) {
    d->alreadySpawned = false;
    // Items are hidden, not destroyed, so the same objects can be shown again.
    d->object().SetActive(false);
  }
  // The category list is left out, so it still knows which list is open.
  for (CategoryController* c : e.FindComponentsOfType<CategoryController>())
    if (IsItemList(*c)) c->currentlyActive.reset();
  for (Button* b : e.FindComponentsOfType<Button>())
    if (auto* image = b->object().GetComponent<engine::Image>()) image->color = engine::Color(1, 1, 1, 1);
  selectedItemList.clear();
  // In dress-up mode the empty list is stored at once, so the next visit does not bring the
  // cleared items back.
  SavePlayerData();
}

void Template45::ShowBin(bool show) {
  engine::SpriteRenderer* renderer = binObjRenderer.get();
  if (!renderer) return;
  if (!show) {
    if (renderer->enabled()) renderer->SetEnabled(false);
    return;
  }
  // Repeated calls while the bin is visible stop here, so its animation is not started over.
  if (renderer->enabled()) return;
  if (PlayObj* bin = binObj.get(); bin && bin->HasAnimationSlot(PlayObj::Event::INTERACTIVE)) {
    // With an INTERACTIVE animation the bin starts fully transparent and the animation has to
    // bring it into view. Without one it keeps its colour and appears at once.
    renderer->color = engine::Color(1, 1, 1, 0);
    bin->TriggerEvent(PlayObj::Event::INTERACTIVE);
  }
  renderer->SetEnabled(true);
}

// The photo buttons work only with a gallery: without one they leave every button as it is.
void Template45::TakePhoto() {
  ::PhotoGallery* gallery = photoGallery.get();
  if (!gallery) return;
  if (engine::Object* next = btnNext.get()) next->SetActive(true);
  gallery->object().SetActive(true);
  // The back and photo buttons trade places while the gallery is open; CloseGallery swaps them
  // back and lowers the arrows' flag.
  SetVisible(btnBack, true);
  SetVisible(btnTakePhoto, false);
  SetArrowsGalleryFlag(true);
  gallery->TakePhoto();
}

void Template45::CloseGallery() {
  ::PhotoGallery* gallery = photoGallery.get();
  if (!gallery) return;
  gallery->object().SetActive(false);
  SetVisible(btnBack, false);
  SetVisible(btnTakePhoto, true);
  SetArrowsGalleryFlag(false);
}

void Template45::DeletedLastPhoto() {
  ::PhotoGallery* gallery = photoGallery.get();
  if (!gallery) return;
  gallery->object().SetActive(false);
  SetVisible(btnBack, false);
  SetVisible(btnTakePhoto, true);
}

void Template45::OnNextButtonCLick() {
  CloseGallery();
  Template::OnNextButtonCLick();
  // Must come after CloseGallery, which shows the photo button again when there is a gallery.
  SetVisible(btnTakePhoto, false);
}

void Template45::PlayEndAnimationsAndSounds() {
  CloseGallery();
  // The copies are stored before the base class starts the ending, while they still stand where
  // the child left them. In dress-up mode this call returns at once.
  SavePlayerDecorateData();
  Template::PlayEndAnimationsAndSounds();
}

std::vector<engine::Handle<engine::Object>> Template45::GetItemsDrawToSmartList(const std::string& objectsFilter) {
  if (!generateFullSizeSmart) return Template::GetItemsDrawToSmartList(objectsFilter);
  engine::Engine& e = engine::Engine::Current();
  std::vector<engine::Handle<engine::Object>> list;
  // A filter picks PlayObjs by their drawIntoSmartByID alone. Without one, the PlayObjs marked
  // shouldDrawIntoSmart are taken together with the decorate items.
  if (!objectsFilter.empty()) {
    for (PlayObj* obj : e.FindComponentsOfType<PlayObj>())
      if (obj->drawIntoSmartByID == objectsFilter) {
        list.push_back(obj->objectHandle());
        // This disables the PlayObj component, not the object that goes into the list.
        obj->SetEnabled(false);
      }
  } else {
    for (PlayObj* obj : e.FindComponentsOfType<PlayObj>())
      if (obj->shouldDrawIntoSmart) {
        list.push_back(obj->objectHandle());
        obj->SetEnabled(false);
      }
    for (DecorateItem* d : e.FindComponentsOfType<DecorateItem>(true)) list.push_back(d->objectHandle());
  }
  // Empty handles must go first, as the loop below dereferences each entry.
  std::erase_if(list, [](const engine::Handle<engine::Object>& o) { return !o; });
  // Children that are not listed themselves are stripped from the listed objects. If A is listed
  // with children B and C, and B is listed too, B stays attached and C is removed.
  for (const auto& o : list) {
    // Strays are gathered first because detaching one changes the set of children being walked.
    std::vector<engine::Handle<engine::Object>> strays;
    for (const auto& child : o->children())
      if (std::none_of(list.begin(), list.end(), [&](const auto& h) { return h.get() == child.get(); }))
        strays.push_back(child->handle());
    for (const auto& stray : strays)
      if (engine::Object* s = stray.get()) {
        // Detaching comes before the removal, so the child has left its parent whenever the
        // removal takes effect.
        s->SetParent(nullptr);
        engine::Remove(s);
      }
  }
  return list;
}

}  // namespace Vantor
