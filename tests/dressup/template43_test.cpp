/*
 * Drives Template43 with simulated taps and short runs of frames, then reads back the fill colour,
 * the rewards, the scene state and which objects are active. Two tests build the scene in code
 * through Scene() and two load it from JSON; either way Step() has to run before the checks,
 * because the components find each other during frames. The chosen colour is static in Template43,
 * so it outlives a scene and also carries over from one case of a loop to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/photo_gallery.h"
#include "fill_fixture.h"
#include "templates/dressup/color_indicator.h"
#include "templates/dressup/template43_pallete.h"

using engine::Vector3;
using Vantor::PlayObj;
using Vantor::Template43;
using Vantor::Template43Layer;

namespace {

class Template43Test : public FillTest {
 protected:
  // The buttons, the indicator and the gallery, then the template on the main camera.
  Template43& Scene() {
    // The next-button test taps at this position, so the two must be changed together.
    Item("btn_next", Vector3(6, -3, 0));
    back = &Item("btn_back", Vector3(-6, -3, 0));
    photo = &Item("btn_take_photo", Vector3(6, 3, 0));
    auto tint = engine::Object::Create("tint");
    indicator = engine::Object::Create("indicator")->AddComponent<Vantor::ColorIndicator>();
    indicator->colorRenderer = tint->AddComponent<engine::SpriteRenderer>()->HandleAs<engine::SpriteRenderer>();
    auto* t = camera->object().AddComponent<Template43>();
    t->sceneID = "43";
    return *t;
  }

  // Borrowed pointers, null until Scene() runs; the tests that load a JSON scene leave them null.
  engine::Object* back = nullptr;
  engine::Object* photo = nullptr;
  Vantor::ColorIndicator* indicator = nullptr;
};

TEST_F(Template43Test, APaletteReleaseTakesOnlyAFullyOpaquePixel) {
  // Left half alpha 0.99 (byte 252), right half alpha 1.
  auto palette = engine::Object::Create("palette");
  palette->transform().SetPosition(Vector3(3, 2, 0));
  palette->AddComponent<engine::SpriteRenderer>()->sprite =
      engine::Sprite::Create(Texture(100, 50,
                                     [](int x, int) {
                                       return x < 50 ? Color32{51, 102, 153, 252} : Color32{51, 102, 204, 255};
                                     }),
                             engine::Rect(0, 0, 100, 50));
  // The box spans x 2.5 to 3.5 around (3, 2), so the tap at x 2.75 lands on the left half and the
  // one at 3.25 on the right half.
  palette->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(1, 0.5f));
  Scene();
  auto* picker = palette->AddComponent<Vantor::Template43Pallete>();
  Step();
  // Nothing here assigns this link: the picker found the indicator by itself during the step.
  EXPECT_EQ(picker->colorIndicator.get(), indicator);
  struct Case {
    const char* name;
    Vector3 at;
    engine::Color fill;
  };
  // The order matters because fillColor is not reset between cases: the refused pixel comes first,
  // while the colour is still (0, 0, 0, 0). The second pixel's bytes 51, 102 and 204 are 0.2, 0.4
  // and 0.8 of 255.
  const std::vector<Case> cases = {
      {"alpha 0.99 is not taken", {2.75f, 2, 0}, {0, 0, 0, 0}},
      {"alpha 1 is", {3.25f, 2, 0}, {0.2f, 0.4f, 0.8f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapAt(c.at);
    EXPECT_TRUE(Template43::fillColor == c.fill);
  }
  EXPECT_TRUE(indicator->colorRenderer->color == engine::Color(0.2f, 0.4f, 0.8f, 1));
}

TEST_F(Template43Test, TheChosenColourStaysForTheNextColouringScene) {
  WriteScene("FillA", R"([{"name": "camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "Template43", "sceneID": "43"}]}])");
  WriteScene("FillB", R"([{"name": "camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "Template43", "sceneID": "44"}]},
    {"name": "p", "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}, {"type": "Template43Layer"}]}])");
  engine->scenes().LoadScene("FillA");
  Step(2);
  // Set after FillA has run its frames, so that from here on just the load and start of FillB
  // could reset it.
  Template43::fillColor = engine::Color(0, 1, 0, 1);
  engine->scenes().LoadScene("FillB");
  Step(2);
  // Proves that FillB was loaded and holds a picture; without this the colour check could pass on
  // the old scene.
  ASSERT_NE(engine->FindComponentOfType<Template43Layer>(), nullptr);
  EXPECT_TRUE(Template43::fillColor == engine::Color(0, 1, 0, 1));
}

TEST_F(Template43Test, TheNextButtonPaysEveryPictureOnceAndEndsTheScene) {
  Template43& t = Scene();
  // This is the one picture that gets painted, yet both pay: 3 + 5 = 8 coins and 2 + 4 = 6
  // experience.
  Template43Layer& coloured = Picture("coloured", 20, 20, Vector3(-2, 0, 0), [](int, int) { return kWhite; });
  coloured.coinsValue = 3;
  coloured.expValue = 2;
  Template43Layer& plain = Picture("plain", 20, 20, Vector3(2, 0, 0), [](int, int) { return kWhite; });
  plain.coinsValue = 5;
  plain.expValue = 4;
  Step();
  Template43::fillColor = engine::Color(1, 0, 0, 1);
  Tap(coloured, 10, 10);
  // Read after the colouring tap, so the differences below hold just what the button pays.
  const int coinsBefore = coins->currentCoins;
  const int expBefore = levels->experience;
  TapAt(Vector3(6, -3, 0));
  EXPECT_EQ(coins->currentCoins - coinsBefore, 8);
  EXPECT_EQ(levels->experience - expBefore, 6);
  EXPECT_NE(t.state, Vantor::Template::STAT_ENABLED) << "the scene ended";
  TapAt(Vector3(6, -3, 0));
  EXPECT_EQ(coins->currentCoins - coinsBefore, 8) << "the ended scene takes no second press";
}

TEST_F(Template43Test, ThePhotoButtonOpensTheGalleryAndBackOrTheLastPhotoDeletedClosesIt) {
  // The gallery's photoCardObj, "Photo/Card", names this prefab, so it is written before the scene
  // loads.
  game.Write("game/resources/Photo/Card.prefab.json", R"({"name": "card", "components": [
    {"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"}, {"type": "PhotoGalleryCard"}]})");
  WriteScene("Fill", R"([{"name": "camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "Template43", "sceneID": "43"}]},
    {"name": "btn_take_photo", "components": [{"type": "PlayObj"}]},
    {"name": "btn_back", "components": [{"type": "PlayObj"}]},
    {"name": "indicator", "components": [{"type": "ColorIndicator"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "view", "id": "view", "components": [{"type": "RectTransform", "sizeDelta": [1000, 580]},
        {"type": "ScrollRect", "content": {"ref": "strip", "type": "RectTransform"}, "vertical": false}],
       "children": [{"name": "strip", "id": "strip", "components": [{"type": "RectTransform", "sizeDelta": [1000, 580]}]}]}]},
    {"name": "gallery", "components": [{"type": "PhotoGallery", "scrollView": {"ref": "view", "type": "RectTransform"},
      "cont": {"ref": "strip", "type": "RectTransform"}, "photoCardObj": "Photo/Card"}]}])");
  engine->scenes().LoadScene("Fill");
  Step(2);
  auto* t = engine->FindComponentOfType<Template43>();
  ASSERT_NE(t, nullptr);
  // These locals hide the fixture fields of the same names, which are null here because Scene()
  // was not called.
  engine::Object* photo = t->btnTakePhoto.get();
  engine::Object* back = t->btnBack.get();
  PhotoGallery* gallery = t->photoGallery.get();
  engine::Object& indicator = t->colorIndicator->object();
  ASSERT_TRUE(photo && back && gallery);
  EXPECT_FALSE(back->activeSelf());
  EXPECT_FALSE(gallery->object().activeSelf());
  struct Case {
    const char* name;
    std::function<void()> close;
  };
  // Both ways of closing are called directly, not through the pointer. The second raises the event
  // without deleting a card first.
  const std::vector<Case> cases = {
      {"back", [&] { back->GetComponent<PlayObj>()->onClick(); }},
      {"the last photo deleted", [&] { gallery->deletedLastPhoto.Invoke(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    photo->GetComponent<PlayObj>()->onClick();
    EXPECT_FALSE(indicator.activeSelf());
    EXPECT_TRUE(gallery->object().activeSelf());
    EXPECT_TRUE(back->activeSelf());
    EXPECT_FALSE(photo->activeSelf());
    EXPECT_EQ(gallery->photos.size(), 1u) << "the photo is taken";
    Step(2);
    c.close();
    EXPECT_TRUE(indicator.activeSelf());
    EXPECT_FALSE(gallery->object().activeSelf());
    EXPECT_FALSE(back->activeSelf());
    EXPECT_TRUE(photo->activeSelf());
    // Emptied by hand so that the next case again counts exactly one photo.
    gallery->photos.clear();
  }
  // Opening and closing the gallery leaves the scene running, unlike a press on the next button.
  EXPECT_EQ(t->state, Vantor::Template::STAT_ENABLED);
}

}  // namespace
