#pragma once

#include <memory>
#include <string>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/slicing/slicer.h"
#include "template_fixture.h"
#include "templates/play/template52.h"
#include "templates/play/template52_layer.h"
#include "templates/play/template52_play_obj.h"
#include "templates/play/template52_tool.h"

// A hair salon in miniature: the template (scene id "52", with an audio source) on the main camera,
// strands 0.2 × 1 units rooted at their lower end (a kinematic body, a trigger, a slicer, the play
// object of strands), and tools, each a play object with a box collider (size 1).
class SalonTest : public TemplateTest {
 protected:
  void SetUp() override {
    TemplateTest::SetUp();
    CopyShipped("resources/LocksPrefabs.asset.json");
    CopyShipped("resources/Locks");
    CopyShipped("resources/Sprites");
    CopyShipped("resources/Fonts");
    camera->object().AddComponent<engine::AudioSource>();
    salon = &MakeTemplate<Vantor::Template52>();
    salon->sceneID = "52";
  }

  static std::shared_ptr<engine::Sprite> Picture(std::uint8_t red) {
    auto texture = std::make_shared<engine::Texture2D>(20, 100);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 20; ++x) texture->SetPixel32(x, y, engine::Color32(red, 60, 20, 255));
    texture->Apply();
    return engine::Sprite::Create(texture, engine::Rect(0, 0, 20, 100));
  }

  // A strand at `at`; a sprite strand draws `Picture`, a mesh strand a mesh renderer.
  Vantor::Template52Layer& Strand(const std::string& name, engine::Vector3 at, bool mesh = false,
                                  engine::Vector2 pivot = engine::Vector2(0, -0.5f)) {
    auto o = engine::Object::Create(name);
    o->SetActive(false);
    o->transform().SetPosition(at);
    if (mesh) {
      o->AddComponent<engine::MeshRenderer>()->mesh = std::make_shared<engine::Mesh>();
    } else {
      o->AddComponent<engine::SpriteRenderer>()->sprite = Picture(200);
    }
    o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Kinematic);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->SetSize(engine::Vector2(0.2f, 1));
    box->SetTrigger(true);
    o->AddComponent<Vantor::Template52PlayObj>();
    auto* strand = o->AddComponent<Vantor::Template52Layer>();
    strand->template52 = salon->HandleAs<Vantor::Template52>();
    strand->pivot = pivot;
    o->AddComponent<engine::slicing::Slicer>();
    o->SetActive(true);
    return *strand;
  }

  // A tool of kind T at `at`, listed in the template's tools; `configure` runs before it starts.
  template <class T, class F>
  T& Tool(const std::string& name, engine::Vector3 at, F configure) {
    engine::Object& o = Item(name, at);
    o.SetActive(false);
    auto* tool = o.AddComponent<T>();
    tool->template52 = salon->HandleAs<Vantor::Template52>();
    configure(*o.GetComponent<Vantor::PlayObj>(), *tool);
    salon->tools.push_back(tool->template HandleAs<Vantor::Template52Tool>());
    o.SetActive(true);
    return *tool;
  }
  template <class T>
  T& Tool(const std::string& name, engine::Vector3 at) {
    return Tool<T>(name, at, [](Vantor::PlayObj&, T&) {});
  }

  static float Angle(const engine::Transform& t) { return t.eulerAngles().z; }

  Vantor::Template52* salon = nullptr;
};
