/*
 * Shakes scene objects vertically by random offsets and returns them to rest when the time is up.
 * OnLateFrame builds the object list, retrying until a template with objects is active, then runs
 * two timers: one for the whole effect, one for the next jolt. Each jolt goes through Offset,
 * which takes objects from the old offset in m_positionDelta to the new one, so m_positionDelta
 * may change only after Offset returns. m_rest runs parallel to m_objects.
 */
#include "animation/particle_shake_screen.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/random_source.h"
#include "engine/transform.h"
#include "framework/moving_image.h"
#include "framework/play_obj.h"
#include "framework/template.h"

ENGINE_REGISTER_COMPONENT(ParticleShakeScreen);

namespace {

const engine::Object* RootOf(const engine::Object& object) {
  const engine::Object* o = &object;
  while (o->parent()) o = o->parent();
  return o;
}

// A play object is moved through its logical transform (a world position) once it has taken it from
// the scene object; anything else placed this way is a root, whose local position is its world one.
Vantor::PlayObj* LogicalOwner(engine::Object& object) {
  auto* play = object.GetComponent<Vantor::PlayObj>();
  return play && play->logicalTransformTaken() ? play : nullptr;
}

engine::Vector3 RestingPosition(engine::Object& object) {
  if (Vantor::PlayObj* play = LogicalOwner(object)) return play->position();
  return object.transform().localPosition();
}

void SetRestingPosition(engine::Object& object, const engine::Vector3& position) {
  if (Vantor::PlayObj* play = LogicalOwner(object)) {
    play->SetPosition(position);
    if (object.activeInHierarchy()) play->UpdatePosition();
    return;
  }
  object.transform().SetLocalPosition(position);
}

}  // namespace

void ParticleShakeScreen::Describe(engine::ComponentBuilder<ParticleShakeScreen>& d) {
  d.Method("Play", &ParticleShakeScreen::Play).Method("Stop", &ParticleShakeScreen::Stop);
}

void ParticleShakeScreen::SetUp() {
  if (setUp_) return;
  setUp_ = true;
  m_playing = false;
  // Replaces speed with the step interval, which is why this may run only once: a speed of 2
  // becomes 0.005 s, and a second pass would turn that back into 2.
  speed = 0.01f / speed;
  // An amount of 5 gives jolts of up to 0.05 units either way.
  m_magnitude = static_cast<float>(amount) / 100.0f;
}

void ParticleShakeScreen::OnFirstFrame() { SetUp(); }

void ParticleShakeScreen::Play() {
  SetUp();
  // After a Stop the objects still carry their offset; clearing the delta makes the next Place
  // take their current positions as their rest.
  if (!m_playing) m_positionDelta = engine::Vector3(0, 0, 0);
  m_playing = true;
  m_timeLeftEffect = EFFECT_TIME;
  m_timeLeftShake = stepInterval();
}

void ParticleShakeScreen::Stop() { m_playing = false; }

bool ParticleShakeScreen::TryBuildObjectList() {
  const Vantor::Template* active = Vantor::Template::activeInstance.get();
  if (!active || active->objects.empty()) return false;

  m_objects.clear();
  m_rest.clear();
  // One object can be a play object, a tagged image and the background at once; listing it twice
  // would apply the offset twice.
  const auto listed = [this](const engine::Object* o) {
    return std::any_of(m_objects.begin(), m_objects.end(), [o](const auto& h) { return h.get() == o; });
  };
  const auto add = [&](engine::Object& o) {
    if (listed(&o)) return;
    m_objects.push_back(o.handle());
    m_rest.emplace_back();
  };

  for (const auto& handle : active->objects) {
    Vantor::PlayObj* play = handle.get();
    if (!play) continue;
    const bool button = std::any_of(active->buttons.begin(), active->buttons.end(),
                                    [play](const auto& b) { return b.get() == play; });
    if (!button) add(play->object());
  }
  movingImages.clear();
  for (engine::Object* image : engine::Object::FindObjectsWithTag(Vantor::MovingImage::kTag)) {
    movingImages.push_back(image->handle());
    add(*image);
  }
  if (engine::Object* background = engine::Object::Find(DEFAULT_BACKGROUND_NAME)) {
    m_background = background->handle();
    m_hasBackground = true;
    add(*background);
  }
  m_hasObjects = true;
  return true;
}

void ParticleShakeScreen::DropRemoved() {
  // Runs backwards so that an erase does not shift entries still to be checked, and erases from
  // both lists to keep their indices matched.
  for (std::size_t i = m_objects.size(); i-- > 0;) {
    if (m_objects[i]) continue;
    m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(i));
    m_rest.erase(m_rest.begin() + static_cast<std::ptrdiff_t>(i));
  }
  std::erase_if(movingImages, [](const auto& h) { return !h; });
  if (m_hasBackground && !m_background) {
    m_background.reset();
    m_hasBackground = false;
  }
}

bool ParticleShakeScreen::IsMovingImage(const engine::Object& object) const {
  return std::any_of(movingImages.begin(), movingImages.end(), [&](const auto& h) { return h.get() == &object; });
}

void ParticleShakeScreen::Place(std::size_t index, const engine::Vector3& offset) {
  engine::Object& object = *m_objects[index];
  Rest& rest = m_rest[index];
  // Placed from where it rests, so that the end puts it back exactly; anything that moved it in
  // between moves where it rests.
  const engine::Vector3 now = RestingPosition(object);
  // With rest y 2 and delta 0.03, finding the object at 2.03 leaves the rest alone; finding it at
  // 2.5 means something else moved it, so the rest becomes 2.47.
  if (!rest.known || now != rest.position + m_positionDelta) rest.position = now - m_positionDelta;
  rest.known = true;
  SetRestingPosition(object, rest.position + offset);
}

void ParticleShakeScreen::Offset(const engine::Vector3& offset) {
  DropRemoved();
  // Roots go first because the second pass needs the full set to tell which children already move
  // with their root.
  std::vector<const engine::Object*> roots;
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    if (m_objects[i]->parent()) continue;
    roots.push_back(m_objects[i].get());
    Place(i, offset);
  }
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    engine::Object& object = *m_objects[i];
    if (!object.parent()) continue;
    const bool underMoved = std::find(roots.begin(), roots.end(), RootOf(object)) != roots.end();
    if (LogicalOwner(object)) {
      // A play object writes its world position every frame, so it follows a moved parent only when
      // it is moved itself.
      if (underMoved || IsMovingImage(object)) Place(i, offset);
    } else if (!underMoved && IsMovingImage(object)) {
      // The tiles of a strip sit in its container; each moves by itself, and the end puts it back on
      // its scrolling axis.
      engine::Transform& t = object.transform();
      // Only the change is added: going from 0.03 to -0.01 moves the tile by -0.04.
      t.SetPosition(t.position() + (offset - m_positionDelta));
    }
  }
}

// Runs after the offset is taken off and puts the background at the world origin, wherever it
// rested before.
void ParticleShakeScreen::PutBackgroundAtOrigin() {
  engine::Object* background = m_hasBackground ? m_background.get() : nullptr;
  if (!background) return;
  if (Vantor::PlayObj* play = LogicalOwner(*background)) {
    play->SetPosition(engine::Vector3(0, 0, 0));
    if (background->activeInHierarchy()) play->UpdatePosition();
    return;
  }
  background->transform().SetPosition(engine::Vector3(0, 0, 0));
}

void ParticleShakeScreen::PutMovingImagesOnTheirAxis() {
  for (const auto& handle : movingImages) {
    engine::Object* image = handle.get();
    if (!image) continue;
    const Vantor::MovingImage* strip = image->GetComponent<Vantor::MovingImage>();
    // A tile has no component of its own: its strip's is beside it in the container.
    if (!strip && image->parent()) strip = image->parent()->GetComponentInChildren<Vantor::MovingImage>(true);
    if (strip) horizontal = strip->horizontal;
    engine::Transform& t = image->transform();
    // A horizontal strip keeps its x and has y set to 0; a vertical one keeps its y. An image with
    // no strip found uses the axis read last.
    engine::Vector3 local = t.localPosition();
    (horizontal ? local.y : local.x) = 0;
    t.SetLocalPosition(local);
  }
}

void ParticleShakeScreen::OnLateFrame() {
  if (!m_hasObjects) TryBuildObjectList();
  if (!m_playing) return;
  const float dt = engine::GetTime().deltaTime;
  if (m_timeLeftEffect > 0) {
    if (m_timeLeftShake <= 0) {
      const float r = engine::Engine::Current().random().Range(-m_magnitude, m_magnitude);
      const engine::Vector3 offset(0, r, 0);
      Offset(offset);
      m_positionDelta = offset;
      // The timer is reset, not carried over, so a frame longer than the interval still gives one
      // jolt: with 0.01 s steps and 0.016 s frames there is one a frame from the second frame on.
      m_timeLeftShake = stepInterval();
    }
    m_timeLeftShake -= dt;
  } else {
    // The zero offset must be applied while m_positionDelta still holds the last one; cleared
    // first, it would leave the objects at their last jolt.
    Offset(engine::Vector3(0, 0, 0));
    m_positionDelta = engine::Vector3(0, 0, 0);
    PutBackgroundAtOrigin();
    PutMovingImagesOnTheirAxis();
    m_playing = false;
  }
  m_timeLeftEffect -= dt;
}
