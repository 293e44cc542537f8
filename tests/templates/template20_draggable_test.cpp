#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "template_fixture.h"
#include "templates/play/target.h"
#include "templates/play/template20_draggable.h"

using engine::Vector3;
using Vantor::Target;
using Vantor::Template20Draggable;

namespace {

std::shared_ptr<engine::Sprite> Picture() {
  return engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), engine::Rect(0, 0, 2, 2));
}

// Drop spots and items as the drag scene's data builds them: each with its play object.
class Template20DraggableTest : public TemplateTest {
 protected:
  Target& Spot(const std::string& name, Vector3 at, const std::string& objectID = "", int imgID = 0) {
    Vantor::PlayObj& obj = Obj(name, at);
    obj.objectID = objectID;
    obj.imgID = imgID;
    return *obj.object().AddComponent<Target>();
  }
  Template20Draggable& Draggable(const std::string& name, Vector3 at, const std::string& link = "") {
    engine::Object& o = Item(name, at);
    o.SetActive(false);
    auto* d = o.AddComponent<Template20Draggable>();
    d->targetLink = link;
    o.SetActive(true);
    return *d;
  }
  static std::vector<const Target*> Matched(const Template20Draggable& d) {
    std::vector<const Target*> out;
    for (const auto& t : d.targets) out.push_back(t.get());
    return out;
  }
};

TEST_F(Template20DraggableTest, AnItemBelongsOnTheSpotsItsLinkSpriteOrPictureNames) {
  auto shared = Picture();
  Target& named = Spot("named", Vector3(0, 0, 0), "shelf", 3);
  Target& drawn = Spot("drawn", Vector3(1, 0, 0), "", 4);
  drawn.object().AddComponent<engine::SpriteRenderer>()->sprite = shared;
  Target& numbered = Spot("numbered", Vector3(2, 0, 0), "", 5);
  numbered.object().AddComponent<engine::MeshRenderer>();

  struct Case {
    const char* what;
    std::string link;
    bool decorate;
    int renderer;  // 0 none, 1 the shared sprite, 2 another sprite, 3 a mesh
    int imgID;
    std::vector<const Target*> expected;
  };
  const std::vector<Case> cases = {
      {"decorate mode takes every spot", "", true, 0, 0, {&named, &drawn, &numbered}},
      {"the link names a spot", "shelf", false, 0, 0, {&named}},
      {"no link names no unnamed spot", "", false, 0, 0, {}},
      {"the same sprite", "", false, 1, 0, {&drawn}},
      {"another sprite", "", false, 2, 0, {}},
      {"a mesh matches by picture number", "", false, 3, 5, {&numbered}},
      {"a sprite never matches by picture number", "", false, 2, 5, {}},
      {"link and sprite both", "shelf", false, 1, 0, {&named, &drawn}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Object& o = Item("item" + std::to_string(n++), Vector3(0, 3, 0));
    o.SetActive(false);
    o.GetComponent<Vantor::PlayObj>()->imgID = c.imgID;
    if (c.renderer == 1) o.AddComponent<engine::SpriteRenderer>()->sprite = shared;
    if (c.renderer == 2) o.AddComponent<engine::SpriteRenderer>()->sprite = Picture();
    if (c.renderer == 3) o.AddComponent<engine::MeshRenderer>();
    auto* d = o.AddComponent<Template20Draggable>();
    d->targetLink = c.link;
    d->decorateMode = c.decorate;
    o.SetActive(true);
    EXPECT_EQ(Matched(*d), c.expected);
  }
}

TEST_F(Template20DraggableTest, FindTargetTakesTheNearestFreeSpotAndTheLaterOneOnATie) {
  Target& left = Spot("left", Vector3(-2, 0, 0), "spot");
  Target& right = Spot("right", Vector3(2, 0, 0), "spot");
  Target& far = Spot("far", Vector3(0, 4, 0), "spot");
  Template20Draggable& d = Draggable("item", Vector3(0, 0, 0), "spot");
  Step();
  ASSERT_EQ(d.targets.size(), 3u);
  EXPECT_EQ(d.FindTarget(), &right);  // left and right lie 2 away; the later wins

  right.TakeSpot();
  EXPECT_EQ(d.FindTarget(), &left);
  d.playObj->SetPosition(Vector3(0, 3, 0));  // the logical position counts, not the drawn one
  EXPECT_EQ(d.FindTarget(), &far);
  left.TakeSpot();
  far.TakeSpot();
  EXPECT_EQ(d.FindTarget(), nullptr);
  far.FreeSpot();
  EXPECT_EQ(d.FindTarget(), &far);
}

TEST_F(Template20DraggableTest, TheFirstFrameRecordsTheStartAndGivesTheItemAColliderToDragBy) {
  engine::Object& o = *engine::Object::Create("bare");
  o.transform().SetPosition(Vector3(1, 2, 0));
  o.transform().SetLocalScale(Vector3(2, 2, 1));
  o.AddComponent<Vantor::PlayObj>();
  auto* d = o.AddComponent<Template20Draggable>();
  Step();
  EXPECT_EQ(d->startingPos, Vector3(1, 2, 0));
  EXPECT_EQ(d->startingScale, Vector3(2, 2, 1));
  EXPECT_NE(o.GetComponent<engine::Collider2D>(), nullptr);
  EXPECT_EQ(d->playObj.get(), o.GetComponent<Vantor::PlayObj>());
}

class TargetTest : public TemplateTest {};

TEST_F(TargetTest, ASpotHidesItselfAndShowsItsOutlineOnlyWhileFree) {
  auto spot = engine::Object::Create("spot");
  auto lines = engine::Object::Create("lines");
  auto* sprite = spot->AddComponent<engine::SpriteRenderer>();
  auto* t = spot->AddComponent<Target>();
  t->targetLines = lines->handle();
  EXPECT_EQ(sprite->color.a, 0.0f);

  t->TakeSpot();
  EXPECT_TRUE(t->IsSpotTaken());
  EXPECT_TRUE(t->rewardGiven());
  EXPECT_FALSE(lines->activeSelf());
  t->FinishSnapping();
  t->FreeSpot();
  EXPECT_FALSE(t->IsSpotTaken());
  EXPECT_FALSE(t->finishedSnapping());
  EXPECT_TRUE(t->rewardGiven());  // a spot pays for its first fill only
  EXPECT_TRUE(lines->activeSelf());

  auto mesh = engine::Object::Create("mesh");
  auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
  mesh->AddComponent<Target>();
  EXPECT_FALSE(renderer->enabled());
}

TEST_F(TargetTest, ASpotForSeveralItemsIsNeverTakenAndNeverCountsAsPaid) {
  auto lines = engine::Object::Create("lines");
  auto* t = engine::Object::Create("shelf")->AddComponent<Target>();
  t->targetAcceptsMultipleObjects = true;
  t->targetLines = lines->handle();
  t->TakeSpot();
  t->TakeSpot();
  EXPECT_FALSE(t->IsSpotTaken());
  EXPECT_FALSE(t->rewardGiven());
  EXPECT_TRUE(lines->activeSelf());
}

}  // namespace
