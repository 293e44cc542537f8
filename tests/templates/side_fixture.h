#pragma once

#include <string>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/random_source.h"
#include "engine/render/sprite_renderer.h"
#include "template_fixture.h"
#include "templates/play/template26.h"
#include "templates/play/template26_player.h"
#include "templates/play/template26_road_object.h"

// A side runner in miniature on the template scene (1024 × 768, 1/60 s frames): the template on the
// camera, data objects with 0.5-unit square sprites, a player with a kinematic body that hears
// contacts, and "Live" objects.
class SideTest : public TemplateTest {
 protected:
  using Runner = Vantor::Template26;
  using Road = Vantor::Template26RoadObject;
  using Player = Vantor::Template26Player;

  void SetUp() override {
    TemplateTest::SetUp();
    engine->random().Seed(5);
  }

  Runner& MakeRunner(float gameTime = 20, float addInterval = 1, float firstSpawn = 100) {
    Runner& t = MakeTemplate<Runner>();
    t.gameTime = gameTime;
    t.addInterval = addInterval;
    t.roadObjTime = firstSpawn;
    return t;
  }

  // A data object at height y, listed among the template's correct or wrong data.
  Road& Data(Runner& t, const std::string& name, bool correct, int imgID = 1, int angle = 180, int speed = 30,
             float y = 1) {
    auto o = engine::Object::Create(name);
    o->SetActive(false);
    o->transform().SetPosition(engine::Vector3(0, y, 0));
    o->AddComponent<engine::SpriteRenderer>()->sprite = Square(0.5f);
    o->AddComponent<Vantor::PlayObj>()->imgID = imgID;
    auto* road = o->AddComponent<Road>();
    road->correctObject = correct;
    road->angle = angle;
    road->speed = speed;
    road->coinsValue = 5;
    road->expValue = 2;
    o->SetActive(true);
    (correct ? t.correctRoadObjectsData : t.wrongRoadObjectsData).push_back(road->HandleAs<Road>());
    return *road;
  }

  // The player (0.5 units square, left of the middle) in tap mode with gravity 50.
  Player& MakePlayer(bool hold = false, bool ground = true, engine::Vector3 at = engine::Vector3(-3, -2, 0)) {
    auto o = engine::Object::Create("player");
    o->SetActive(false);
    o->transform().SetPosition(at);
    o->AddComponent<engine::SpriteRenderer>()->sprite = Square(0.5f);
    o->AddComponent<Vantor::PlayObj>();
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::BodyType2D::Kinematic);
    body->SetUseFullKinematicContacts(true);
    o->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(0.5f, 0.5f));
    auto* p = o->AddComponent<Player>();
    p->continuousControl = hold;
    p->groundEnabled = ground;
    p->gravity = 50;
    o->SetActive(true);
    return *p;
  }

  // A "Live" object at depth z with its play object's imgID.
  engine::Object& Life(const std::string& name, float z, int imgID = 50) {
    engine::Object& o = Item(name, engine::Vector3(-5, 3, z));
    o.SetTag("Live");
    o.GetComponent<Vantor::PlayObj>()->imgID = imgID;
    o.AddComponent<engine::SpriteRenderer>()->sprite = Square(0.2f);
    return o;
  }

  // A copy of the data object taken into play as a spawn would, past its first frame.
  Road& InPlay(Runner& t, Road& data) {
    Road* copy = data.DuplicateRoadObject();
    copy->object().SetActive(true);
    t.roadObjects.push_back(copy->HandleAs<Road>());
    Step();
    return *copy;
  }

  // The contact of the player with a road object as the engine reports it.
  static void Touch(Player& p, Road& road) {
    engine::Collision2D contact;
    contact.own = p.GetComponent<engine::Collider2D>();
    contact.other = road.GetComponent<engine::Collider2D>();
    p.OnContactBegin(contact);
  }

  // A tap anywhere on the screen (the release makes the jump).
  void TapScreen() {
    Finger(engine::Vector3(4, -3, 0), true);
    Step();
    Finger(engine::Vector3(4, -3, 0), false);
    Step();
  }

  engine::Vector3 World(float x, float y) const { return camera->ScreenToWorldPoint(engine::Vector3(x, y, 0)); }
};
