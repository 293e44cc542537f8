#pragma once

#include <string>

#include "core/saved_data.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "framework/play_obj.h"
#include "saved_state_fixture.h"

// Play objects whose fields are set before their creation step runs: the object is built inactive
// and its creation step runs on `Create`.
class PlayObjRulesTest : public SavedStateTest {
 protected:
  struct Staged {
    engine::Handle<engine::Object> object;
    Vantor::PlayObj* play = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
  };

  static Staged Stage(const std::string& name = "toy", bool withSprite = true) {
    Staged s;
    s.object = engine::Object::Create(name);
    s.object->SetActive(false);
    if (withSprite) s.sprite = s.object->AddComponent<engine::SpriteRenderer>();
    s.play = s.object->AddComponent<Vantor::PlayObj>();
    return s;
  }
  // Runs the creation step; answers whether the object is shown afterwards.
  static bool Create(Staged& s) {
    s.object->SetActive(true);
    return s.object->activeSelf() && s.play->visible;
  }
};
