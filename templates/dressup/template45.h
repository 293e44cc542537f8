#pragma once

#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/play_obj.h"
#include "framework/template.h"

class PhotoGallery;

namespace Vantor {

class DecorateItem;

// The dress-up and decorate template. In dress-up mode each list wears at most one item at a time
// (items are shown or hidden) and the worn set is stored after every pick; in decorate mode every
// pick places a copy that the child drags, trashes or leaves, and the copies are stored at the end.
// It restores what was bought and worn, offers a clear button, a trash bin, allowed areas and the
// photo gallery, and can render the whole figure into the smart object.
class Template45 : public Template {
  ENGINE_CLASS(Template45, Template)

 public:
  // Depth of the copies, shared by every instance: each copy is drawn 0.01 in front of the last.
  static float lastItemIndex;

  bool saveProgress = false;
  bool oneColumnMode = false;
  bool addFirstItem = false;
  bool showRemoveBtn = false;
  float decorateItemsZIndex = -1;
  std::vector<engine::Handle<DecorateItem>> allDecorateItems;
  bool dressupMode = false;
  engine::Handle<PlayObj> btnTakePhoto;
  engine::Handle<PlayObj> btnBack;
  // Bought and used entries: the record texts.
  std::vector<std::string> purchaseList;
  std::vector<std::string> selectedItemList;
  engine::Handle<::PhotoGallery> photoGallery;
  engine::Handle<PlayObj> binObj;
  engine::Handle<engine::SpriteRenderer> binObjRenderer;
  engine::Handle<engine::PolygonCollider2D> binCollider;
  bool useCustomAreas = false;
  std::vector<engine::Handle<engine::PolygonCollider2D>> customAreas;
  bool secondClickRemovesItem = false;
  bool isHorizontal = false;
  bool generateFullSizeSmart = false;
  engine::Handle<engine::Object> btnNext;

  static void Describe(engine::ComponentBuilder<Template45>& d) {
    d.Field("saveProgress", &Template45::saveProgress)
        .Field("addFirstItem", &Template45::addFirstItem)
        .Field("showRemoveBtn", &Template45::showRemoveBtn)
        .Field("dressupMode", &Template45::dressupMode)
        .Field("useCustomAreas", &Template45::useCustomAreas)
        .Field("customAreas", &Template45::customAreas)
        .Field("secondClickRemovesItem", &Template45::secondClickRemovesItem)
        .Field("generateFullSizeSmart", &Template45::generateFullSizeSmart)
        .Method("RemoveAllItems", &Template45::RemoveAllItems)
        .Method("TakePhoto", &Template45::TakePhoto)
        .Method("CloseGallery", &Template45::CloseGallery);
  }

  // The template on the main camera, or none.
  static Template45* OnMainCamera();

  void RemoveAllItems();
  void SavePlayerData();
  void RemoveLocks();
  void AutoAddItems();
  void AutoAddFirstItems();
  void ShowBin(bool show);
  void TakePhoto();
  void CloseGallery();
  void DeletedLastPhoto();
  void SavePlayerDecorateData();
  // Drops the used entry of `category` (an item taken off by an incompatible list) and stores the
  // used list again.
  void ForgetUsedCategory(int category);

  void OnNextButtonCLick() override;
  void PlayEndAnimationsAndSounds() override;
  std::vector<engine::Handle<engine::Object>> GetItemsDrawToSmartList(const std::string& objectsFilter) override;

  static void ResetForTests() { lastItemIndex = -1; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnRemoved() override;

 private:
  int galleryListener_ = -1;
};

}  // namespace Vantor
