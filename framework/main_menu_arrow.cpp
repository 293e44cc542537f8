#include "framework/main_menu_arrow.h"

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "framework/play_obj.h"
#include "framework/template.h"
#include "framework/template_kind.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(MainMenuArrow);

void MainMenuArrow::OnFirstFrame() {
  auto& self = object();
  self.AddComponent<engine::PolygonCollider2D>();
  if (Template* map = TemplateKind::MapInScene()) template25 = map->HandleAs<Template>();
  if (auto* own = self.GetComponent<PlayObj>()) play_obj = own->HandleAs<PlayObj>();

  // Without a map template there is nothing to scroll; such an arrow hides like one on a fixed map.
  Template* map = template25.get();
  const TemplateKind* mapKind = TemplateKind::Of(map);
  if (!mapKind || !mapKind->MapScrolls()) self.SetActive(false);

  if (!isBtnExtension) {
    leftButton = transform().localPosition().x < 0;
    if (PlayObj* playObj = play_obj.get(); playObj && map) {
      const engine::Vector3 at(map->transform().position().x + (leftButton ? -kEdgeOffset : kEdgeOffset), 0,
                               transform().position().z);
      const ObjectAlignment side = leftButton ? ObjectAlignment::ALIGN_LEFT : ObjectAlignment::ALIGN_RIGHT;
      transform().SetPosition(at);
      if (playObj->logicalTransformTaken()) {
        playObj->SetPosition(at);
        playObj->SetAlignment(side);
      } else {
        // The play object takes its transform, and then its alignment, at its own first frame.
        playObj->alignment = side;
      }
    }
  } else if (auto* parent = transform().parent()) {
    if (auto* main = parent->object().GetComponent<MainMenuArrow>()) leftButton = main->leftButton;
  }

  scrollRight = startSpeed;
  scrollLeft = -startSpeed;
}

void MainMenuArrow::OnFrame() {
  if (!moving) return;
  auto& engine = engine::Engine::Current();
  // A hold ends when the button goes up, over the arrow or anywhere else.
  if (!engine.input().GetMouseButton(0)) {
    Release();
    return;
  }
  const float step = moveSpeed * engine::GetTime().deltaTime;
  if (leftButton) scrollLeft -= step;
  else scrollRight += step;
  TemplateKind* map = TemplateKind::Of(template25.get());
  engine::Camera* camera = engine::Camera::main();
  if (!map || !camera) return;
  map->ScrollMapTo(camera->transform().position().x + (leftButton ? scrollLeft : scrollRight));
}

void MainMenuArrow::OnColliderPressed() { moving = true; }

void MainMenuArrow::OnColliderReleased() { Release(); }

void MainMenuArrow::Release() {
  moving = false;
  scrollRight = startSpeed;
  scrollLeft = -startSpeed;
}

}  // namespace Vantor
