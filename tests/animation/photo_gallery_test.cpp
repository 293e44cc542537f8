#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "animation/photo_gallery.h"
#include "animation/photo_remove_btn.h"
#include "engine/animation/animator.h"
#include "engine/clock.h"
#include "engine/date_time.h"
#include "engine/input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/ui/image.h"
#include "framework/bars_container.h"
#include "framework/object_sub_type.h"
#include "framework/play_obj.h"
#include "photo_gallery_fixture.h"
#include "templates/dressup/category_controller.h"
#include "templates/dressup/scroll_view_arrow.h"

using engine::Color32;

namespace {

class PhotoGalleryTest : public PhotoGalleryFixture {
 protected:
  // The picture of a card.
  static const engine::Texture2D& Picture(const PhotoGalleryCard& card) {
    return static_cast<const engine::Texture2D&>(*card.image->sprite->texture());
  }

  void FreezeLocalTime(int month, int day, int hour, int minute, int second) {
    engine->clock().SetLocalOffset(0);
    engine->clock().SetUtcNow(
        engine::DateTime::FromParts(2026, month, day, hour, minute, second, 0, engine::DateTime::Kind::Utc));
  }

  static std::vector<std::string> Names(const std::vector<PhotoGalleryCard*>& cards) {
    std::vector<std::string> out;
    for (const PhotoGalleryCard* c : cards) out.push_back(c->folderName + "/" + c->fileName);
    return out;
  }
};

// Every render pixel x of the view is drawn in its own colour (red: x mod 256, green: x / 256), so
// a photo's pixels tell which columns of the 1024 × 768 render it was cut from.
engine::Object& ColumnCodedBackground(PhotoGalleryFixture& test) {
  engine::Object& bg = *engine::Object::Create("bg");
  auto texture = std::make_shared<engine::Texture2D>(1024, 1);
  texture->filterMode = engine::FilterMode::Point;
  for (int x = 0; x < 1024; ++x)
    texture->SetPixel32(x, 0, Color32{static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(x / 256), 0, 255});
  texture->Apply();
  auto* renderer = bg.AddComponent<engine::SpriteRenderer>();
  // 76.8 pixels a unit: 1024 pixels are the view's 13.33 units; 768 rows fill its 10 units.
  renderer->sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 1024, 1), engine::Vector2(0.5f, 0.5f), 76.8f);
  bg.transform().SetLocalScale(engine::Vector3(1, 768, 1));
  return bg;
}

int RenderColumn(const engine::Texture2D& photo, int x) {
  const Color32 c = photo.GetPixel32(x, photo.height() / 2);
  return c.r + 256 * c.g;
}

// At 2048 × 1536 the view renders at 1024 × 768 and the photo is the 768-pixel square around the
// target, kept inside the render.
TEST_F(PhotoGalleryTest, CropsTheSquareAroundTheTarget) {
  struct Case {
    const char* name;
    bool withTarget;
    float targetX;
    bool withSmart;
    float smartX;
    int left;
  };
  const Case cases[] = {
      {"target at screen x 2000: 1000 - 384, clamped to 1024 - 768", true, (2000.0f - 1024.0f) * 10.0f / 1536.0f, false,
       0, 256},
      {"target near the left edge", true, -6.0f, false, 0, 0},
      {"neither target: world x 0", false, 0, false, 0, 128},
      {"smart_obj without a target", false, 0, true, 1.5f, 243},
      {"the target before smart_obj", true, 0.5f, true, -3.0f, 166},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    SetUp();
    std::filesystem::remove_all(PhotosFolder());
    std::string extra;
    if (c.withTarget)
      extra += R"(, {"name": "target", "id": "target", "position": [)" + std::to_string(c.targetX) + R"(, 0, 0]})";
    if (c.withSmart) extra += R"(, {"name": "smart_obj", "position": [)" + std::to_string(c.smartX) + R"(, 0, 0]})";
    OpenScene("Template49", extra, c.withTarget ? R"(, "photoTarget": {"ref": "target"})" : "");
    ColumnCodedBackground(*this);
    gallery->TakePhoto();
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 1u);
    const engine::Texture2D& photo = Picture(*cards[0]);
    ASSERT_EQ(photo.width(), 768);
    ASSERT_EQ(photo.height(), 768);
    EXPECT_EQ(RenderColumn(photo, 0), c.left);
    EXPECT_EQ(RenderColumn(photo, 767), c.left + 767);
    // The square starts at the render's bottom row.
    EXPECT_EQ(photo.GetPixel32(0, 0).b, 0);
  }
}

// Buttons, objects marked hideInPhoto, the canvas, the bars, the scroll arrows, the category lists
// and the background mask are out of the picture and back on screen after it.
TEST_F(PhotoGalleryTest, LeavesTheInterfaceOutOfThePhoto) {
  OpenScene();
  const Color32 shown{0, 200, 0, 255};
  const Color32 hidden{200, 0, 200, 255};
  Block("star", -3, 2, shown).AddComponent<Vantor::PlayObj>();
  auto* button = Block("button", -2, 2, hidden).AddComponent<Vantor::PlayObj>();
  button->subtype = Vantor::ObjectSubType::TYPE_BUTTON;
  Block("marked", -1, 2, hidden).AddComponent<Vantor::PlayObj>()->hideInPhoto = true;
  Block("in canvas", 0, 2, hidden, 1, 1, engine::Object::Find("Canvas"));
  Block("arrow", 1, 2, hidden).AddComponent<Vantor::ScrollViewArrow>();
  Block("categories", 2, 2, hidden).AddComponent<Vantor::CategoryController>();
  Block("bars", 3, 2, hidden).AddComponent<Vantor::BarsContainer>();
  engine::Object& mask = *engine::Object::Find("mask");
  auto texture = std::make_shared<engine::Texture2D>(1, 1);
  texture->SetPixel32(0, 0, hidden);
  mask.GetComponent<engine::SpriteRenderer>()->sprite =
      engine::Sprite::Create(texture, engine::Rect(0, 0, 1, 1), engine::Vector2(0.5f, 0.5f), 1);
  mask.transform().SetPosition(engine::Vector3(0, -2, 0));
  // The gallery finds the arrows and the bars when it is created.
  engine::RemoveImmediate(gallery);
  gallery = engine::Object::Find("gallery")->AddComponent<PhotoGallery>();
  gallery->photoCardObj = engine->resources().Load<engine::Prefab>("Photo/Card");
  gallery->bgMask = mask.GetComponent<engine::SpriteRenderer>()->HandleAs<engine::SpriteRenderer>();
  Frames(1);

  gallery->TakePhoto();
  const auto cards = Cards();
  ASSERT_EQ(cards.size(), 1u);
  int shownPixels = 0;
  int hiddenPixels = 0;
  for (const Color32& c : Picture(*cards[0]).GetPixels32()) {
    shownPixels += c == shown;
    hiddenPixels += c == hidden;
  }
  EXPECT_GT(shownPixels, 1000);
  EXPECT_EQ(hiddenPixels, 0);
  for (const char* name : {"button", "marked", "Canvas", "arrow", "categories", "bars", "mask", "star"})
    EXPECT_TRUE(engine::Object::Find(name) && engine::Object::Find(name)->activeSelf()) << name;
}

// A photo is "photo_" + month, day, hour, minute and second in the scene's folder; a second photo in
// the same second gets a name of its own and the first file stays.
TEST_F(PhotoGalleryTest, NamesEachPhotoByTheLocalTimeWithoutReplacingOne) {
  OpenScene();
  FreezeLocalTime(12, 31, 14, 25, 7);
  gallery->TakePhoto();
  const std::filesystem::path first = PhotosFolder() / "12" / "photo_123114257.png";
  ASSERT_TRUE(std::filesystem::exists(first));
  const std::string firstBytes = TempFolder::Read(first);
  EXPECT_EQ(Cards().back()->fileName, "photo_123114257");
  EXPECT_EQ(Cards().back()->object().name(), "new photo");

  Block("star", 0, 0, Color32{0, 200, 0, 255});
  gallery->TakePhoto();
  EXPECT_EQ(Cards().back()->fileName, "photo_123114257_2");
  EXPECT_TRUE(std::filesystem::exists(PhotosFolder() / "12" / "photo_123114257_2.png"));
  EXPECT_EQ(TempFolder::Read(first), firstBytes);

  // A saved photo reads back as the square picture, with alpha.
  engine::PngImage image;
  std::string error;
  const std::string bytes = TempFolder::Read(first);
  ASSERT_TRUE(
      engine::PngCodec::Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, image, error));
  EXPECT_EQ(image.pixels.width, 768);
  EXPECT_TRUE(image.hasAlpha);

  FreezeLocalTime(1, 2, 3, 4, 5);
  gallery->TakePhoto();
  EXPECT_EQ(Cards().back()->fileName, "photo_12345");
}

// A scene lists its own folder; the album lists every scene folder; each in name order. Only files
// ending exactly in ".png" count, "_from_vantor" photos are at 50 pixels a unit and a damaged file
// is skipped with a log line.
TEST_F(PhotoGalleryTest, LoadsTheSceneOrEveryScene) {
  SavePhoto("12", "photo_b.png");
  SavePhoto("12", "photo_a.png", 8);
  SavePhoto("12", "photo_c.PNG");
  SavePhoto("12", "photo_d_from_vantor.png");
  std::ofstream(PhotosFolder() / "12" / "photo_0_damaged.png") << "not a picture";
  SavePhoto("3", "photo_a.png");
  SavePhoto("30", "photo_z.png");

  OpenScene();
  auto cards = Cards();
  EXPECT_EQ(Names(cards), (std::vector<std::string>{"12/photo_a.png", "12/photo_b.png", "12/photo_d_from_vantor.png"}));
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0]->image->sprite->pixelsPerUnit(), 100);
  EXPECT_EQ(cards[0]->image->sprite->rect().width, 8);
  EXPECT_EQ(cards[0]->image->sprite->pivot(), engine::Vector2(0.5f, 0.5f));
  EXPECT_EQ(cards[2]->image->sprite->pixelsPerUnit(), 50);
  EXPECT_TRUE(LoggedContaining("photo_0_damaged.png"));
  // In a scene the cards wait where they were made until they are laid out.
  EXPECT_TRUE(cards[0]->object().activeSelf());

  gallery->LoadPhotos();  // a reload replaces the cards
  EXPECT_EQ(engine::Object::Find("strip")->childCount(), 3);

  Restart();
  SetUp();
  OpenScene("Template53");
  cards = Cards();
  EXPECT_EQ(Names(cards), (std::vector<std::string>{"12/photo_a.png", "12/photo_b.png", "12/photo_d_from_vantor.png",
                                                    "3/photo_a.png", "30/photo_z.png"}));

  // Without any photo folder the gallery is empty.
  std::filesystem::remove_all(PhotosFolder());
  gallery->LoadPhotos();
  EXPECT_TRUE(Cards().empty());
}

// Cards lie along the strip at card width plus spacing, the last half a card further right, tilted
// and tinted; the strip is as long as the cards and two more and scrolled to its end.
TEST_F(PhotoGalleryTest, LaysTheCardsOutAndBouncesAtTheEnd) {
  for (const char* name : {"photo_1.png", "photo_2.png", "photo_3.png"}) SavePhoto("12", name);
  OpenScene();
  gallery->DisplayPhotos();
  const auto cards = Cards();
  ASSERT_EQ(cards.size(), 3u);
  engine::RectTransform& strip = *gallery->cont;
  // w = 300: 300 + 310 × 5; x = 1100 - width; start = 400 - 310 × 4 × 0.5 - 150.
  EXPECT_FLOAT_EQ(strip.rect().width, 1850);
  EXPECT_FLOAT_EQ(strip.rect().height, 768);
  EXPECT_FLOAT_EQ(strip.anchoredPosition().x, -750);
  const float xs[] = {-370, -60, 400};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(cards[i]->Rect()->anchoredPosition().x, xs[i]);
    EXPECT_FLOAT_EQ(cards[i]->Rect()->anchoredPosition().y, 0);
    float angle = cards[i]->transform().localEulerAngles().z;
    if (angle > 180) angle -= 360;
    EXPECT_LE(std::abs(angle), 10.0f + 1e-3f);
    const Color32 tint = cards[i]->frame->color;
    EXPECT_NE(std::find(gallery->colors.begin(), gallery->colors.end(), tint), gallery->colors.end());
    EXPECT_FALSE(cards[i]->animator->enabled());
  }
  EXPECT_EQ(gallery->state, PhotoGallery::PhotoGalleryState::ENABLED);

  // Dragged past the start and let go: limit = 310 × 5 - 1850 = -300, so from x 100 the strip runs
  // back at 3 × |100 - 300| units a second, slowing by 2 % a frame.
  strip.SetAnchoredPosition(engine::Vector2(100, 0));
  Frames(1, 0.01f);
  EXPECT_EQ(gallery->state, PhotoGallery::PhotoGalleryState::BOUNCING);
  EXPECT_FLOAT_EQ(gallery->bounceSpeed, 600);
  EXPECT_FLOAT_EQ(gallery->bouncedPositionX, -400);
  Frames(1, 0.01f);
  EXPECT_FLOAT_EQ(strip.anchoredPosition().x, 94);
  EXPECT_FLOAT_EQ(gallery->bounceSpeed, 588);
  Frames(1, 0.01f);
  EXPECT_FLOAT_EQ(strip.anchoredPosition().x, 94 - 5.88f);
  // A press ends the bounce where the strip is.
  engine->input().SetPointer(0, 10, 10, true);
  Frames(1, 0.01f);
  EXPECT_EQ(gallery->state, PhotoGallery::PhotoGalleryState::ENABLED);
  EXPECT_FLOAT_EQ(strip.anchoredPosition().x, 94 - 5.88f);
  engine->input().SetPointer(0, 10, 10, false);

  // Growing for a new photo and back: the view and the strip keep their widths.
  gallery->SetMaxContSize();
  EXPECT_FLOAT_EQ(gallery->scrollView->rect().height, 768);
  EXPECT_EQ(gallery->originalContSize, engine::Vector2(1850, 580));
  EXPECT_EQ(gallery->originalScrollViewSize, engine::Vector2(1000, 580));
  gallery->SetOriginalContSize();
  EXPECT_FLOAT_EQ(strip.rect().height, 580);
  EXPECT_FLOAT_EQ(gallery->scrollView->rect().width, 1000);
}

TEST_F(PhotoGalleryTest, ShowsOneCardAtTheStripsOriginTilted) {
  SavePhoto("12", "photo_1.png");
  OpenScene();
  gallery->DisplayPhotos();
  PhotoGalleryCard& card = *Cards().at(0);
  EXPECT_EQ(card.Rect()->anchoredPosition(), engine::Vector2(0, 0));
  const float angle = card.transform().localEulerAngles().z;
  EXPECT_GE(angle, 0.0f);
  EXPECT_LE(angle, 20.0f + 1e-3f);
  EXPECT_FLOAT_EQ(gallery->cont->rect().width, 300 + 310 * 3);
}

// A new photo's card plays its state and a flash, which goes after 2.6 s with the strip's height.
TEST_F(PhotoGalleryTest, PlaysTheNewPhotosAnimation) {
  OpenScene();
  gallery->cont->SetSizeWithCurrentAnchors(1, 580);
  gallery->TakePhoto();
  PhotoGalleryCard& card = *Cards().at(0);
  EXPECT_TRUE(card.animator->enabled());
  EXPECT_EQ(card.animator->currentStateName(), "photo_object_take_photo");
  const auto findFlash = [] {
    engine::Object* strip = engine::Object::Find("strip");
    engine::Object* flash = strip->FindChild("flash(Clone)");
    return flash ? flash : strip->FindChild("flash");
  };
  engine::Object* flash = findFlash();
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->transform().localScale(), engine::Vector3(9, 9, 1));
  EXPECT_FLOAT_EQ(gallery->cont->rect().height, 768);
  Frames(150, 0.02f);  // 3 s
  EXPECT_FLOAT_EQ(gallery->cont->rect().height, 580);
  EXPECT_EQ(findFlash(), nullptr);
}

// The delete button slides its card down off the strip; then the cards left of it close the gap,
// the card and its file go, and the last card of a scene raises deletedLastPhoto once.
TEST_F(PhotoGalleryTest, DeletesACardAndItsFileInTheScene) {
  const auto a = SavePhoto("12", "photo_a.png");
  const auto b = SavePhoto("12", "photo_b.png");
  OpenScene();
  int raised = 0;
  gallery->deletedLastPhoto.AddListener([&] { ++raised; });
  gallery->DisplayPhotos();
  auto cards = Cards();
  ASSERT_EQ(cards.size(), 2u);
  const float leftX = cards[0]->Rect()->anchoredPosition().x;
  engine::PointerEventData click;
  cards[1]->object().FindChild("delete")->GetComponent<PhotoRemoveBtn>()->OnPointerClick(click);
  EXPECT_EQ(cards[1]->state, PhotoGalleryCard::PhotoState::REMOVE);
  Frames(30);
  EXPECT_FALSE(std::filesystem::exists(b));
  EXPECT_TRUE(std::filesystem::exists(a));
  ASSERT_EQ(Cards().size(), 1u);
  EXPECT_EQ(raised, 0);
  // It slid right by w - 5.
  EXPECT_EQ(cards[0]->state, PhotoGalleryCard::PhotoState::ENABLED);
  EXPECT_GE(cards[0]->Rect()->anchoredPosition().x, leftX + 295);

  // A new photo (no ".png" in its name) deleted last.
  gallery->TakePhoto();
  Frames(1);
  cards = Cards();
  ASSERT_EQ(cards.size(), 2u);
  const std::filesystem::path taken = PhotosFolder() / "12" / (cards[1]->fileName + ".png");
  ASSERT_TRUE(std::filesystem::exists(taken));
  cards[1]->Remove();
  Frames(30);
  EXPECT_EQ(raised, 0);
  cards[0]->Remove();
  Frames(30);
  EXPECT_FALSE(std::filesystem::exists(taken));
  EXPECT_FALSE(std::filesystem::exists(a));
  EXPECT_TRUE(Cards().empty());
  EXPECT_EQ(raised, 1);
}

// In the album a card deletes the photo of its own scene only; the deletion ends there.
TEST_F(PhotoGalleryTest, DeletesExactlyTheCardsOwnFileInTheAlbum) {
  const auto ofScene3 = SavePhoto("3", "photo_1.png");
  const auto ofScene12 = SavePhoto("12", "photo_1.png");
  OpenScene("Template53");
  int raised = 0;
  gallery->deletedLastPhoto.AddListener([&] { ++raised; });
  auto cards = Cards();
  ASSERT_EQ(Names(cards), (std::vector<std::string>{"12/photo_1.png", "3/photo_1.png"}));
  cards[1]->Remove();
  Frames(30);
  EXPECT_FALSE(std::filesystem::exists(ofScene3));
  EXPECT_TRUE(std::filesystem::exists(ofScene12));
  cards[0]->Remove();
  Frames(30);
  EXPECT_FALSE(std::filesystem::exists(ofScene12));
  EXPECT_TRUE(Cards().empty());
  EXPECT_EQ(raised, 0);
}

// A press on "btn_next", "btn_back" or "btn_home" reaches its play object's click; others do not.
TEST_F(PhotoGalleryTest, ForwardsAPressToTheSceneButtons) {
  SavePhoto("12", "photo_1.png");
  OpenScene("Template49", R"(,
      {"name": "btn_next", "position": [4, -3, 0], "components": [{"type": "PlayObj"}, {"type": "BoxCollider2D"}]},
      {"name": "star", "position": [-4, -3, 0], "components": [{"type": "PlayObj"}, {"type": "BoxCollider2D"}]})");
  gallery->DisplayPhotos();
  std::vector<std::string> clicked;
  for (const char* name : {"btn_next", "star"})
    engine::Object::Find(name)->GetComponent<Vantor::PlayObj>()->onClick = [&clicked, name] {
      clicked.push_back(name);
    };
  // The engine's own click of a play object comes on release; the gallery's on the press.
  const auto press = [&](float worldX, float worldY) {
    engine->input().SetPointer(0, 1024 + worldX * 153.6f, 768 + worldY * 153.6f, true);
    Frames(1);
    const std::vector<std::string> atPress = clicked;
    engine->input().SetPointer(0, 1024 + worldX * 153.6f, 768 + worldY * 153.6f, false);
    Frames(1);
    clicked.clear();
    return atPress;
  };
  EXPECT_EQ(press(4, -3), (std::vector<std::string>{"btn_next"}));
  EXPECT_EQ(press(-4, -3), (std::vector<std::string>{}));
}

}  // namespace
