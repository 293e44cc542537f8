/*
 * Looks up a client's play object and audio source once on creation, keeps them as handles along
 * with the card position, and plays reaction sounds on request.
 */
#include "templates/dressup/template48_client.h"

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template48Client);

void Template48Client::Describe(engine::ComponentBuilder<Template48Client>& d) {
  d.Field("perfectSound", &Template48Client::perfectSound)
      .Field("goodSound", &Template48Client::goodSound)
      .Field("wrongSound", &Template48Client::wrongSound);
}

void Template48Client::OnCreate() {
  if (auto* obj = GetComponent<PlayObj>()) playObj = obj->HandleAs<PlayObj>();
  auto* source = GetComponent<engine::AudioSource>();
  if (!source) source = object().AddComponent<engine::AudioSource>();
  audioSource = source->HandleAs<engine::AudioSource>();
  // The position is read once, so later movement of the child is not followed; without a child the
  // area stays (0, 0).
  if (transform().childCount() > 0) {
    const engine::Vector3 at = transform().GetChild(0).position();
    orderCardArea = engine::Vector2(at.x, at.y);
  }
}

void Template48Client::PlaySound(const std::shared_ptr<PlayObj::ApixSound>& sound) {
  if (!sound || !sound->audioClip) return;
  const engine::Camera* cam = engine::Camera::main();
  // With the camera at (0, 0, -10) the clip plays at (0, 0, -11).
  const engine::Vector3 at = cam ? cam->transform().position() : engine::Vector3(0, 0, 0);
  engine::AudioSource::PlayClipAtPoint(sound->audioClip, at + engine::Vector3(0, 0, -1), 1);
}

}  // namespace Vantor
