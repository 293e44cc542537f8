#pragma once

#include <memory>
#include <string>

#include "animation/scripted_animations/scripted_animation.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/random_source.h"
#include "engine/render/sprite_renderer.h"
#include "template_fixture.h"
#include "templates/play/template50.h"
#include "templates/play/template50_bullet.h"
#include "templates/play/template50_player.h"
#include "templates/play/template50_road_object.h"

// A lane runner in miniature on the template scene (1024 × 768, 1/60 s frames): the template on the
// camera, data objects with square sprites, players with kinematic bodies that hear contacts, and
// "Live" objects.
class LaneTest : public TemplateTest {
 protected:
  using Runner = Vantor::Template50;
  using Road = Vantor::Template50RoadObject;
  using Player = Vantor::Template50Player;
  using Bullet = Vantor::Template50Bullet;

  void SetUp() override {
    TemplateTest::SetUp();
    engine->random().Seed(5);
  }

  // The template, playing from its first frame on (the main player has no entry animation).
  Runner& MakeRunner(float gameTime = 20, float spawnInterval = 1, float firstSpawn = 100) {
    Runner& t = MakeTemplate<Runner>();
    t.gameTime = gameTime;
    t.spawnInterval = spawnInterval;
    t.roadObjTime = firstSpawn;
    return t;
  }

  // A data object of the runner, listed in its data.
  Road& Data(Runner& t, const std::string& name, bool correct, int imgID, int angle = 180, int speed = 30) {
    auto o = engine::Object::Create(name);
    o->SetActive(false);
    o->AddComponent<engine::SpriteRenderer>()->sprite = Square(0.5f);
    o->AddComponent<Vantor::PlayObj>()->imgID = imgID;
    auto* road = o->AddComponent<Road>();
    road->correctObject = correct;
    road->angle = angle;
    road->speed = speed;
    road->coinsValue = 5;
    road->expValue = 2;
    o->SetActive(true);
    t.roadObjectsData.push_back(road->HandleAs<Road>());
    return *road;
  }

  // A player (0.5 units square) whose body hears the contacts of the static lane objects.
  Player& MakePlayer(const std::string& name, bool main, engine::Vector3 at = engine::Vector3(0, -2, 0),
                     int movementSpeed = 10, Player::NavigationType lanes = Player::NavigationType::LEFT_AND_RIGHT) {
    auto o = engine::Object::Create(name);
    o->SetActive(false);
    o->transform().SetPosition(at);
    o->AddComponent<engine::SpriteRenderer>()->sprite = Square(0.5f);
    o->AddComponent<Vantor::PlayObj>();
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::BodyType2D::Kinematic);
    body->SetUseFullKinematicContacts(true);
    o->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(0.5f, 0.5f));
    auto* p = o->AddComponent<Player>();
    p->mainPlayer = main;
    p->movementSpeed = movementSpeed;
    p->controlType = lanes;
    o->SetActive(true);
    return *p;
  }

  // A "Live" object at depth z with its play object's imgID.
  engine::Object& Life(const std::string& name, float z, int imgID = 50) {
    engine::Object& o = Item(name, engine::Vector3(-5, 3, z));
    o.SetTag("Live");
    o.GetComponent<Vantor::PlayObj>()->imgID = imgID;
    return o;
  }

  // The contact of the player with a lane object as the engine reports it.
  static void Touch(Player& p, Road& road) {
    engine::Collision2D contact;
    contact.own = p.GetComponent<engine::Collider2D>();
    contact.other = road.GetComponent<engine::Collider2D>();
    p.OnContactBegin(contact);
  }

  // A copy of a data object, made and taken into play as a spawn would.
  Road& Spawn(Runner& t, Road& data) {
    Road* copy = t.GetRoadObject(data);
    t.roadObjects.push_back(copy->HandleAs<Road>());
    return *copy;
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

  // The world point of a screen point.
  engine::Vector3 World(float x, float y) const { return camera->ScreenToWorldPoint(engine::Vector3(x, y, 0)); }
};
