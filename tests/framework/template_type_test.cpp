/*
 * Checks how the framework tells template classes apart. One question asks for the exact class of
 * the active template, so a subclass does not count as its base; the other goes through a kind
 * object whose answers a subclass may share or not. The fixture puts one template at a time on a
 * camera object, and removing that object clears the active template. A last test loads a map from
 * scene data and reads its fields and the static flags.
 */
#include <functional>
#include <string>
#include <vector>

#include "framework/template_kind.h"
#include "framework_fixture.h"
#include "templates/dressup/template40.h"
#include "templates/play/template21.h"
#include "templates/play/template25.h"
#include "templates/play/template32.h"
#include "templates/play/template39.h"

using Vantor::Template;
using Vantor::Template25;
using Vantor::Template32;
using Vantor::Template39;

namespace {

// A map template of a game that extends the map: not the map class itself.
class ExtendedMap : public Template25 {
  ENGINE_CLASS(ExtendedMap, Template25)
};

class TemplateTypeTest : public FrameworkTest {
 public:
  // Adding the component makes it the active template at once, without a frame. The returned
  // pointer is good only until the camera is removed, which has to happen before the next template
  // is added.
  template <class T>
  T* AddTemplate() {
    camera = engine::Object::Create("camera");
    return camera->AddComponent<T>();
  }
  engine::Handle<engine::Object> camera;
};

TEST_F(TemplateTypeTest, ActiveTypeIsTellsTheExactClass) {
  EXPECT_FALSE(Template::ActiveTypeIs<Template25>());  // no active template

  AddTemplate<Template25>();
  EXPECT_TRUE(Template::ActiveTypeIs<Template25>());
  // With several classes listed, a match with one of them is enough, wherever it stands in the
  // list.
  EXPECT_TRUE((Template::ActiveTypeIs<Template39, Template25>()));
  // The active map derives from Template, yet the base class is not its exact class.
  EXPECT_FALSE(Template::ActiveTypeIs<Template>());
  EXPECT_FALSE(Template::ActiveTypeIs<Template39>());
  engine::RemoveImmediate(camera.get());
  EXPECT_FALSE(Template::activeInstance);

  AddTemplate<ExtendedMap>();
  // The subclass answers to its own name only, so code that asks for the plain map passes it by.
  EXPECT_FALSE(Template::ActiveTypeIs<Template25>());
  EXPECT_TRUE(Template::ActiveTypeIs<ExtendedMap>());
  engine::RemoveImmediate(camera.get());

  Template* rewarded = AddTemplate<Template39>();
  EXPECT_EQ(Template::activeInstance.get(), rewarded);
  EXPECT_TRUE((Template::ActiveTypeIs<Template25, Template39>()));
  EXPECT_FALSE((Template::ActiveTypeIs<Template32, Vantor::Template40, Vantor::Template21>()));
}

// What each kind answers the framework; a game's subclass of the map is a map, yet neither skips the
// interstitial nor enters the map queue, like the exact-class tests these answers stand for.
TEST_F(TemplateTypeTest, EachKindAnswersForItself) {
  struct Case {
    const char* name;
    // Takes the fixture as an argument, so the table can hold plain lambdas that each add a
    // different class.
    std::function<Template*(TemplateTypeTest&)> add;
    bool noAd, popupClosed, multiTouch, map, mapQueue;
  };
  const std::vector<Case> cases = {
      {"plain", [](TemplateTypeTest& t) { return t.AddTemplate<Template>(); }, false, false, false, false, false},
      {"map", [](TemplateTypeTest& t) { return t.AddTemplate<Template25>(); }, true, false, false, true, true},
      {"extended map", [](TemplateTypeTest& t) { return t.AddTemplate<ExtendedMap>(); }, false, false, false, true,
       false},
      {"rewarded video", [](TemplateTypeTest& t) { return t.AddTemplate<Template39>(); }, true, true, false, false,
       false},
      {"daily reward", [](TemplateTypeTest& t) { return t.AddTemplate<Template32>(); }, false, true, false, false,
       false},
      {"tap", [](TemplateTypeTest& t) { return t.AddTemplate<Vantor::Template21>(); }, false, false, true, false,
       false},
      {"painting", [](TemplateTypeTest& t) { return t.AddTemplate<Vantor::Template40>(); }, false, false, false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Template* t = c.add(*this);
    const Vantor::TemplateKind* kind = Vantor::TemplateKind::Of(t);
    // The kind may be null, and a template without one counts as answering no to each question.
    EXPECT_EQ(kind && kind->ShowsNoAdOnLeaving(), c.noAd);
    EXPECT_EQ(kind && kind->KeepsGetCoinsPopupClosed(), c.popupClosed);
    EXPECT_EQ(kind && kind->TakesMultiTouch(), c.multiTouch);
    EXPECT_EQ(kind && kind->IsMap(), c.map);
    EXPECT_EQ(kind && kind->EntersMapQueue(), c.mapQueue);
    // Looks the map up from the object instead of the template: it gives back the same template
    // for both map classes and null for the rest.
    EXPECT_EQ(Vantor::TemplateKind::MapOn(t->object()), c.map ? t : nullptr);
    // Only the painting template hands out a list of unlocked tools; the others return null or
    // have no kind.
    EXPECT_EQ(kind && Vantor::TemplateKind::Of(t)->UnlockedTools() != nullptr, std::string(c.name) == "painting");
    engine::RemoveImmediate(camera.get());
  }
}

TEST_F(TemplateTypeTest, MapFlagsAndSceneData) {
  WriteScene("map", R"([{"name": "camera", "components": [{"type": "Template25", "randomBranch": true,
      "sceneID": "1", "nextScene": "Scene5", "transition": true, "dontShowAdInScene": true,
      "redirectRules": [{"sceneTitle": "Scene3", "onSceneStatus": 1, "redirectSceneTitle": "Scene9"}]}]}])");
  engine->scenes().LoadScene("map");
  Frames(1);
  auto* map = dynamic_cast<Template25*>(Template::activeInstance.get());
  ASSERT_NE(map, nullptr);
  // The scene data does not mention scrollable, so this value comes from the map itself.
  EXPECT_TRUE(map->scrollable);
  EXPECT_TRUE(map->randomBranch);
  EXPECT_EQ(map->sceneID, "1");
  EXPECT_EQ(map->state, Template::STAT_ENABLED);
  ASSERT_EQ(map->redirectRules.size(), 1u);
  // The status is stored as a number in the scene, where 1 reads back as COMPLETED.
  EXPECT_EQ(map->redirectRules[0].onSceneStatus, Vantor::SceneStatusList::SceneStatus::COMPLETED);
  // Both flags are asked for without an instance and reflect the transition and dontShowAdInScene
  // values of the scene just loaded.
  EXPECT_TRUE(Template::UseTransition());
  EXPECT_TRUE(Template::DontShowAd());
}

}  // namespace
