#pragma once

#include <memory>
#include <string>

#include "animation/scripted_animations/scripted_animation.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/random_source.h"
#include "engine/render/sprite_renderer.h"
#include "framework/object_sub_type.h"
#include "template_fixture.h"
#include "templates/play/template37.h"
#include "templates/play/template37_road_object.h"

// Tapping moving objects in miniature on the template scene (1024 × 768, 1/60 s frames): the template
// on the camera and data objects with 0.5-unit square sprites.
class TapMovingTest : public TemplateTest {
 protected:
  using Runner = Vantor::Template37;
  using Road = Vantor::Template37RoadObject;

  void SetUp() override {
    TemplateTest::SetUp();
    engine->random().Seed(3);
  }

  Runner& MakeRunner(float gameTime = 20, float spawnInterval = 100) {
    Runner& t = MakeTemplate<Runner>();
    t.gameTime = gameTime;
    t.spawnInterval = spawnInterval;
    return t;
  }

  // A data object of subtype 3 (correct) or 4 (wrong), listed in the template's data.
  Road& Data(Runner& t, const std::string& name, bool correct, int angle = 180, float speed = 20,
             engine::Vector2 start = engine::Vector2(0, 0)) {
    auto o = engine::Object::Create(name);
    o->SetActive(false);
    o->transform().SetPosition(engine::Vector3(start.x, start.y, 0));
    o->AddComponent<engine::SpriteRenderer>()->sprite = Square(0.5f);
    o->AddComponent<Vantor::PlayObj>()->subtype =
        correct ? Vantor::ObjectSubType::TYPE_CORRECT_OBJECT : Vantor::ObjectSubType::TYPE_WRONG_OBJECT;
    auto* road = o->AddComponent<Road>();
    road->angle = angle;
    road->speed = speed;
    road->startPosition = start;
    road->coinsValue = 5;
    road->expValue = 2;
    o->SetActive(true);
    t.roadObjectsData.push_back(road->HandleAs<Road>());
    return *road;
  }

  // A copy taken into play as a spawn would, past its first frame; unlisted, the template leaves it be.
  Road& InPlay(Runner& t, Road& data, bool listed = true) {
    Road* copy = data.DuplicateRoadObject();
    copy->object().SetActive(true);
    if (listed) t.roadObjects.push_back(copy->HandleAs<Road>());
    Step();
    return *copy;
  }

  // A life: a play object of subtype 10.
  Vantor::PlayObj& Life(const std::string& name, float x) {
    Vantor::PlayObj& life = Obj(name, engine::Vector3(x, 3.5f, 0));
    life.subtype = Runner::TYPE_LIVE;
    return life;
  }

  // An animation of `seconds` in the play object's slot.
  static void Slot(Vantor::PlayObj& obj, Event key, float seconds) {
    auto* controller = obj.GetComponent<Kestrova::ScriptedAnimations::ScriptedAnimationController>();
    if (!controller)
      controller = obj.object().AddComponent<Kestrova::ScriptedAnimations::ScriptedAnimationController>();
    auto animation = std::make_shared<Kestrova::ScriptedAnimations::ScriptedAnimation>();
    animation->settings()->SetSpeed(1 / seconds);
    controller->SetAnimation(key, animation);
  }

  engine::Vector3 World(float x, float y) const { return camera->ScreenToWorldPoint(engine::Vector3(x, y, 0)); }
};
