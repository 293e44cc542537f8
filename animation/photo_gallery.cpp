/*
 * Takes square photos of the scene, saves them as PNG files and lays them out as cards on a
 * scrolling strip. The photos list is the shared state: LoadPhotos fills it from files, TakePhoto
 * appends to it, DeletePhoto removes from it, and the layout reads its order. A shot hides the
 * interface, renders the camera into a texture, saves a crop, shows the interface again and then
 * runs the layout before the card animation. DisplayPhotos also sets the state that lets OnFrame
 * handle bouncing and button presses.
 */
#include "animation/photo_gallery.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "animation/image_file_list.h"
#include "animation/photo_gallery_card.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/random_source.h"
#include "engine/render/render_texture.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/ui/scroll_rect.h"
#include "framework/object_sub_type.h"
#include "framework/play_obj_roles.h"
#include "framework/template.h"
#include "framework/template_kind.h"
#include "framework/vantor_input.h"

ENGINE_REGISTER_COMPONENT(PhotoGallery);

namespace {

constexpr float kTakenAnimationSeconds = 2.6f;
constexpr float kStripHeight = 768.0f;
constexpr float kRestingStripHeight = 580.0f;
constexpr float kGalleryEndX = 1100.0f;
constexpr const char* kTakePhotoState = "photo_object_take_photo";

float Width(const engine::RectTransform* r) { return r ? r->rect().width : 0.0f; }

void SetSize(engine::RectTransform* r, const engine::Vector2& size) {
  // Axis 0 is horizontal and 1 vertical. An unset transform is ignored here and measures 0 in
  // Width, so callers pass handles unchecked.
  if (!r) return;
  r->SetSizeWithCurrentAnchors(0, size.x);
  r->SetSizeWithCurrentAnchors(1, size.y);
}

void SetActive(const engine::Handle<engine::Object>& object, bool active) {
  if (engine::Object* o = object.get()) o->SetActive(active);
}

// A card the layout has not placed yet sits at the strip's origin, unturned.
bool NotLaidOut(PhotoGalleryCard& card) {
  // DisplayPhotos puts a single card at the origin too, so there only its random turn marks it as
  // placed. A card without a rect counts as being at the origin.
  const engine::RectTransform* r = card.Rect();
  const engine::Vector2 at = r ? r->anchoredPosition() : engine::Vector2(0, 0);
  return at.x == 0 && at.y == 0 && card.transform().localRotation() == engine::Quaternion::Identity();
}

}  // namespace

bool PhotoGallery::IsAlbumMode() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  for (Vantor::Template* t : camera->object().GetComponents<Vantor::Template>())
    if (const Vantor::TemplateKind* kind = Vantor::TemplateKind::Of(t); kind && kind->IsPhotoAlbum()) return true;
  return false;
}

std::string PhotoGallery::PhotoNameAt(const engine::DateTime& t) {
  // The numbers are not padded and the year is left out: 5 March, 9:07:02 gives "photo_35972".
  // Different moments can give the same text, for example 11 January and 1 November at the same
  // time of day, so TakePhoto passes the result through UnusedPhotoName.
  return "photo_" + std::to_string(t.Month()) + std::to_string(t.Day()) + std::to_string(t.Hour()) +
         std::to_string(t.Minute()) + std::to_string(t.Second());
}

std::string PhotoGallery::UnusedPhotoName(const std::filesystem::path& folder, const std::string& baseName) {
  std::string name = baseName;
  std::error_code error;
  // A second photo of the same name gets "_2", the next "_3". The error_code form reports a failed
  // lookup as false, so the loop ends with the current name instead of throwing.
  for (int n = 2; std::filesystem::exists(folder / (name + ".png"), error); ++n)
    name = baseName + "_" + std::to_string(n);
  return name;
}

void PhotoGallery::OnCreate() {
  if (engine::SpriteRenderer* mask = bgMask.get()) {
    mask->sortingLayerName = "UI";
    mask->sortingOrder = 2;
  }
  engine::Engine& e = engine::Engine::Current();
  if (auto* bars = e.FindComponentOfType<Vantor::BarsContainer>())
    barsContainer = bars->HandleAs<Vantor::BarsContainer>();
  scrollArrows.clear();
  for (Vantor::ItemListScrollArrow* arrow : e.FindComponentsOfType<Vantor::ItemListScrollArrow>())
    scrollArrows.push_back(dynamic_cast<engine::Component*>(arrow)->objectHandle());
}

void PhotoGallery::OnFirstFrame() {
  // The gallery starts disabled; a layout made before this frame (the album's, whose first frame
  // may come first) keeps the state it gave.
  if (engine::Object* found = engine::Object::Find("Canvas")) canvas = found->handle();
  // One living card is enough to count as loaded; handles whose cards are gone do not count.
  const bool missing = std::none_of(photos.begin(), photos.end(), [](const auto& card) { return card.get(); });
  if (missing) LoadPhotos();
  if (IsAlbumMode()) HideCardsNotLaidOut();
}

void PhotoGallery::HideCardsNotLaidOut() {
  for (const auto& handle : photos)
    if (PhotoGalleryCard* card = handle.get(); card && NotLaidOut(*card)) card->object().SetActive(false);
}

void PhotoGallery::ClearCards() {
  // Removal is immediate, so the old cards are already off the strip when LoadPhotos adds the new
  // ones.
  for (const auto& handle : photos)
    if (PhotoGalleryCard* card = handle.get()) engine::RemoveImmediate(&card->object());
  photos.clear();
}

PhotoGalleryCard* PhotoGallery::AddCard(const std::shared_ptr<engine::Sprite>& sprite) {
  // The card is returned without being entered in photos; the callers set its file and folder
  // names and then add it. A copy without a PhotoGalleryCard is removed again before the throw, so
  // nothing is left on the strip.
  if (!photoCardObj) throw std::runtime_error("PhotoGallery: photoCardObj is not set");
  engine::Object* parent = cont ? &cont->object() : &object();
  engine::Handle<engine::Object> made = engine::Instantiate(*photoCardObj, parent);
  auto* card = made->GetComponent<PhotoGalleryCard>();
  if (!card) {
    engine::RemoveImmediate(made.get());
    throw std::runtime_error("PhotoGallery: photoCardObj " + photoCardObj->name() + " has no PhotoGalleryCard");
  }
  if (engine::Image* image = card->image.get()) image->sprite = sprite;
  return card;
}

void PhotoGallery::LoadPhotos() {
  // Cards of an earlier load go, so a reload never shows a photo twice.
  ClearCards();
  ImageFileList* list = object().GetComponent<ImageFileList>();
  if (!list) list = object().AddComponent<ImageFileList>();
  const std::vector<std::shared_ptr<engine::Sprite>> sprites = list->GetAllImageFiles(IsAlbumMode());
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    PhotoGalleryCard* card = AddCard(sprites[i]);
    // fileNames and folderNames run parallel to the returned sprites, so one index serves all
    // three.
    card->fileName = list->fileNames[i];
    card->folderName = list->folderNames[i];
    photos.push_back(card->HandleAs<PhotoGalleryCard>());
  }
}

void PhotoGallery::HideNotPhotogenicObjects(bool hide) {
  // Showing makes everything listed active; it does not bring back an earlier state. The play
  // objects and category lists are those gathered by the latest TakePhoto, and handles whose
  // objects are gone are passed over.
  if (engine::SpriteRenderer* mask = bgMask.get()) mask->object().SetActive(!hide);
  SetActive(canvas, !hide);
  if (Vantor::BarsContainer* bars = barsContainer.get()) bars->object().SetActive(!hide);
  for (const auto& arrow : scrollArrows) SetActive(arrow, !hide);
  for (const auto& list : catControllers) SetActive(list, !hide);
  for (const auto& playObj : playObjectsToHide)
    if (Vantor::PlayObj* p = playObj.get()) p->object().SetActive(!hide);
}

void PhotoGallery::TakePhoto() {
  engine::Engine& e = engine::Engine::Current();
  // Both lists are gathered afresh before the hiding, so the later call with false reaches the
  // same objects.
  playObjectsToHide.clear();
  for (Vantor::PlayObj* p : e.FindComponentsOfType<Vantor::PlayObj>())
    if (p->hideInPhoto || p->subtype == Vantor::ObjectSubType::TYPE_BUTTON)
      playObjectsToHide.push_back(p->HandleAs<Vantor::PlayObj>());
  catControllers.clear();
  for (Vantor::ItemCategoryList* list : e.FindComponentsOfType<Vantor::ItemCategoryList>())
    catControllers.push_back(dynamic_cast<engine::Component*>(list)->objectHandle());
  HideNotPhotogenicObjects(true);

  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    // The interface is already hidden at this point, so leaving early has to show it again.
    HideNotPhotogenicObjects(false);
    engine::GetLog().Warning("PhotoGallery.TakePhoto: no main camera, no photo");
    return;
  }
  const engine::Screen& screen = e.screen();
  // k converts screen pixels to photo pixels. For a photo height of 500 on a 1600 × 1000 screen, k
  // is 0.5 and the picture is 800 × 500.
  const float k = static_cast<float>(kPhotoHeight) / static_cast<float>(screen.height);
  const int width = engine::Mathf::RoundToInt(k * static_cast<float>(screen.width));
  const int height = engine::Mathf::RoundToInt(k * static_cast<float>(screen.height));

  float targetX = 0;
  if (engine::Object* target = photoTarget.get()) {
    targetX = target->transform().position().x;
  } else if (engine::Object* smart = engine::Object::Find("smart_obj")) {
    targetX = smart->transform().position().x;
  }
  // Measured in screen pixels before the camera gets its target texture; k converts it for the
  // crop below.
  const int screenX = static_cast<int>(camera->WorldToScreenPoint(engine::Vector3(targetX, 0, 0)).x);

  auto target = std::make_shared<engine::RenderTexture>(width, height, 24);
  camera->SetTargetTexture(target);
  camera->Render();
  const std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(target);

  const int side = std::min(width, height);
  // Centres the square on the target, then pushes it back inside the picture. In an 800 × 500
  // picture a target at screen x 1500 gives 750 - 250 = 500, which would end at 1000, so left
  // becomes 300; one at 100 gives -200 and becomes 0. As side never exceeds width, the two limits
  // cannot conflict.
  int left = engine::Mathf::RoundToInt(k * static_cast<float>(screenX) - static_cast<float>(side / 2));
  if (left + side > width) left = width - side;
  if (left < 0) left = 0;
  auto texture = std::make_shared<engine::Texture2D>(side, side, engine::TextureFormat::RGBA8);
  // ReadPixels reads the active render target, so the target has to stay active until here; the
  // previous one is put back afterwards.
  texture->ReadPixels(left, 0, side, side, 0, 0);
  texture->Apply();

  camera->SetTargetTexture(nullptr);
  engine::RenderTexture::SetActive(previous);

  PhotoGalleryCard* card = AddCard(engine::Sprite::Create(
      texture, engine::Rect(0, 0, static_cast<float>(side), static_cast<float>(side)), engine::Vector2(0.5f, 0.5f)));
  card->object().SetName("new photo");
  const std::string sceneID = ImageFileList::CurrentSceneID();
  // The name is kept without ".png", which SaveToFile appends. It must be chosen before the file
  // is written, or it would find its own file taken.
  card->fileName = UnusedPhotoName(ImageFileList::PhotosFolder() / sceneID, PhotoNameAt(e.clock().Now()));
  card->folderName = sceneID;
  SaveToFile(*texture, card->fileName);

  HideNotPhotogenicObjects(false);
  // The new card has to be last in the list, since the animation plays on photos.back(). The
  // animation starts after the layout because DisplayPhotos stops the animators when there are
  // several cards.
  photos.push_back(card->HandleAs<PhotoGalleryCard>());
  DisplayPhotos();
  StartRoutine(PlayPhotoTakenAnimation());
}

bool PhotoGallery::SaveToFile(const engine::Texture2D& texture, const std::string& fileName) {
  const std::vector<std::uint8_t> png = texture.EncodeToPNG();
  const std::filesystem::path folder = ImageFileList::PhotosFolder() / ImageFileList::CurrentSceneID();
  const std::filesystem::path file = folder / (fileName + ".png");
  std::error_code error;
  // A folder that cannot be made is not checked here; opening the file then fails, and the stream
  // test below reports it.
  std::filesystem::create_directories(folder, error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!png.empty() && out)
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (png.empty() || !out) {
    engine::GetLog().Warning("PhotoGallery.SaveToFile: could not write " + file.string());
    return false;
  }
  return true;
}

float PhotoGallery::CardWidth() const {
  // The first living card stands for all of them, with its own scale included. Without cards the
  // width is 0.
  for (const auto& handle : photos)
    if (PhotoGalleryCard* card = handle.get()) return Width(card->Rect()) * card->transform().localScale().x;
  return 0;
}

void PhotoGallery::DisplayPhotos() {
  state = PhotoGalleryState::ENABLED;
  std::vector<PhotoGalleryCard*> cards;
  for (const auto& handle : photos)
    if (PhotoGalleryCard* card = handle.get()) cards.push_back(card);
  if (cards.empty()) return;
  const float w = CardWidth();
  const float spacing = static_cast<float>(spacingBetweenPhotos);
  const int n = static_cast<int>(cards.size());
  // The strip has room for two cards more than it holds: three cards 200 wide with a spacing of 50
  // need 200 + 250 × 5 = 1450. It is sized before the scroll, because ScrollToGalleryEnd reads the
  // new width.
  SetSize(cont.get(), engine::Vector2(w + (w + spacing) * static_cast<float>(n + 2), kStripHeight));
  ScrollToGalleryEnd();

  engine::RandomSource& random = engine::Engine::Current().random();
  if (n == 1) {
    if (engine::RectTransform* r = cards[0]->Rect()) r->SetAnchoredPosition(engine::Vector2(0, 0));
    cards[0]->transform().SetLocalEulerAngles(engine::Vector3(0, 0, random.Range(0.0f, 20.0f)));
    return;
  }
  // With those numbers and no padding, startX is -500 - 100 = -600, and the cards stand at -600,
  // -350 and 0. The last would be at -100 but moves half a width further, which sets the newest
  // photo apart.
  const float startX = static_cast<float>(paddingX) - (w + spacing) * static_cast<float>(n + 1) * 0.5f - w * 0.5f;
  for (int i = 0; i < n; ++i) {
    PhotoGalleryCard* card = cards[i];
    float x = startX + static_cast<float>(i) * (w + spacing);
    if (i == n - 1) x += w * 0.5f;
    if (engine::RectTransform* r = card->Rect()) r->SetAnchoredPosition(engine::Vector2(x, 0));
    card->transform().SetLocalEulerAngles(engine::Vector3(0, 0, random.Range(-10.0f, 10.0f)));
    if (engine::Image* frame = card->frame.get(); frame && !colors.empty())
      frame->color = colors[static_cast<std::size_t>(random.Range(0, static_cast<int>(colors.size())))];
    card->StopAnimator();
  }
}

void PhotoGallery::ScrollToGalleryEnd() {
  engine::RectTransform* strip = cont.get();
  if (!strip) return;
  // The wider the strip, the further left it goes: a width of 1450 puts it at -350. The vertical
  // position stays as it is.
  strip->SetAnchoredPosition(engine::Vector2(kGalleryEndX - Width(strip), strip->anchoredPosition().y));
}

void PhotoGallery::SetMaxContSize() {
  // Only the widths are measured; the height to return to is the fixed 580. This must therefore
  // run after DisplayPhotos has set the strip's new width, or SetOriginalContSize would bring back
  // the old one.
  originalScrollViewSize = engine::Vector2(Width(scrollView.get()), kRestingStripHeight);
  originalContSize = engine::Vector2(Width(cont.get()), kRestingStripHeight);
  SetSize(scrollView.get(), engine::Vector2(Width(scrollView.get()), kStripHeight));
  SetSize(cont.get(), engine::Vector2(Width(cont.get()), kStripHeight));
}

void PhotoGallery::SetOriginalContSize() {
  SetSize(scrollView.get(), originalScrollViewSize);
  SetSize(cont.get(), originalContSize);
}

engine::Routine PhotoGallery::PlayPhotoTakenAnimation() {
  SetMaxContSize();
  if (!photos.empty())
    if (PhotoGalleryCard* last = photos.back().get()) last->PlayAnimation(kTakePhotoState);
  // The strip stays at its full height of 768 while the card animates and shrinks again after the
  // wait.
  co_await engine::WaitSeconds{kTakenAnimationSeconds};
  SetOriginalContSize();
  HideCardsNotLaidOut();
}

void PhotoGallery::DeletePhoto(PhotoGalleryCard& card) {
  const auto at = std::find_if(photos.begin(), photos.end(), [&](const auto& h) { return h.get() == &card; });
  // A card not in the list is left alone, and so is its file.
  if (at == photos.end()) return;
  const float w = CardWidth();
  // Cards before the deleted one slide right to close the gap, by 195 for a width of 200; those
  // after it stay. The width is taken before the erase, while the card still counts.
  for (auto it = photos.begin(); it != at; ++it)
    if (PhotoGalleryCard* left = it->get())
      if (engine::RectTransform* r = left->Rect()) left->Move(r->anchoredPosition().x + w - 5.0f);
  // Copied because the card's object is removed before its file is.
  const std::string fileName = card.fileName;
  const std::string folderName = card.folderName;
  photos.erase(at);
  engine::Remove(&card.object());
  SetOriginalContSize();

  const std::filesystem::path root = ImageFileList::PhotosFolder();
  std::error_code error;
  // Accepts names with or without the extension, as TakePhoto stores them without it.
  const std::string file = fileName.ends_with(".png") ? fileName : fileName + ".png";
  if (IsAlbumMode()) {
    // The card's own scene folder: a same-named photo of another scene stays.
    if (std::filesystem::is_directory(root, error) && std::filesystem::remove(root / folderName / file, error)) return;
  } else {
    std::filesystem::remove(root / ImageFileList::CurrentSceneID() / file, error);
  }
  // The deleted card has already left the list, so the test does not depend on when its object
  // really goes.
  const bool anyLeft = std::any_of(photos.begin(), photos.end(), [](const auto& h) { return h.get(); });
  if (!anyLeft) {
    HideNotPhotogenicObjects(false);
    deletedLastPhoto.Invoke();
  }
}

void PhotoGallery::OnFrame() {
  engine::Engine& e = engine::Engine::Current();
  const engine::Input& input = e.input();
  const bool pressed = input.GetMouseButtonDown(0);
  engine::RectTransform* strip = cont.get();
  if (state == PhotoGalleryState::BOUNCING) {
    // A press ends the bounce, as does reaching the target position. That press is not tested
    // against the buttons, because the other branch does not run in the same frame.
    if (!pressed && strip && bouncedPositionX < strip->anchoredPosition().x) {
      const engine::Vector2 at = strip->anchoredPosition();
      strip->SetAnchoredPosition(engine::Vector2(at.x - bounceSpeed * e.time().deltaTime, at.y));
      bounceSpeed *= 0.98f;
    } else {
      state = PhotoGalleryState::ENABLED;
    }
  } else if (state == PhotoGalleryState::ENABLED) {
    const int n = static_cast<int>(std::count_if(photos.begin(), photos.end(), [](const auto& h) { return h.get(); }));
    // Waits for the button to be released, so the strip is not pulled away during a drag.
    if (!input.GetMouseButton(0) && n > 0 && strip) {
      const float w = CardWidth();
      const float limit = (w + 10.0f) * static_cast<float>(n + 2) - Width(strip);
      const float x = strip->anchoredPosition().x;
      if (x > limit) {
        // The starting speed grows with the distance from the limit: a strip at -150 with a limit
        // of -200 starts at 150 units a second towards -300. The scroll view's own movement is
        // stopped first so that it does not work against the bounce.
        bounceSpeed = 3.0f * std::abs(std::abs(x) - std::abs(limit));
        if (engine::RectTransform* view = scrollView.get())
          if (auto* scroll = view->object().GetComponent<engine::ScrollRect>()) scroll->StopMovement();
        bouncedPositionX = limit - 100.0f;
        state = PhotoGalleryState::BOUNCING;
      }
    }
    if (pressed) {
      if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 world = camera->ScreenToWorldPoint(Vantor::VantorInput::Position());
        engine::Collider2D* hit = e.GetModule<engine::PhysicsWorld2D>().OverlapPoint(engine::Vector2(world.x, world.y));
        // Only these three buttons are passed on, and only when they carry a PlayObj with a click
        // handler; a hit on another collider does nothing here.
        if (hit) {
          const std::string& name = hit->object().name();
          if (name == "btn_next" || name == "btn_back" || name == "btn_home")
            if (auto* playObj = hit->object().GetComponent<Vantor::PlayObj>(); playObj && playObj->onClick)
              playObj->onClick();
        }
      }
    }
  }
}
