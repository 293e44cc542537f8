#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "photo_gallery_fixture.h"
#include "templates/play/template53.h"

namespace {

class Template53Test : public PhotoGalleryFixture {};

// The album lays out the photos of every scene on its first frame.
TEST_F(Template53Test, ShowsThePhotosOfEveryScene) {
  SavePhoto("12", "photo_1.png");
  SavePhoto("4", "photo_2.png");
  SavePhoto("4", "photo_3.png");
  OpenScene("Template53");
  auto* album = engine::Object::Find("camera")->GetComponent<Vantor::Template53>();
  ASSERT_NE(album, nullptr);
  EXPECT_EQ(album->photoGallery.get(), gallery);
  EXPECT_TRUE(PhotoGallery::IsAlbumMode());
  const auto cards = Cards();
  ASSERT_EQ(cards.size(), 3u);
  // Laid out: the first card of three at 400 - 310 × 4 × 0.5 - 150, all shown.
  EXPECT_FLOAT_EQ(cards[0]->Rect()->anchoredPosition().x, -370);
  for (PhotoGalleryCard* card : cards) EXPECT_TRUE(card->object().activeInHierarchy());
  EXPECT_EQ(gallery->state, PhotoGallery::PhotoGalleryState::ENABLED);
  EXPECT_EQ(engine::Object::Find("strip")->childCount(), 3);
}

// Home fades the gallery out, then leaves as every template does.
TEST_F(Template53Test, HomeFadesTheGalleryOutBeforeLeaving) {
  OpenScene("Template53");
  auto* album = engine::Object::Find("camera")->GetComponent<Vantor::Template53>();
  auto* animator = gallery->object().GetComponent<engine::Animator>();
  ASSERT_NE(animator->currentStateName(), "photo_gallery_fade_out");
  album->OnHomeButtonClick();
  EXPECT_EQ(animator->currentStateName(), "photo_gallery_fade_out");
  EXPECT_TRUE(album->clickedHome);
  EXPECT_EQ(album->state, Vantor::Template::STAT_TIMEOUT);
}

}  // namespace
