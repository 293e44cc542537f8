/*
 * Carries one thrown object from its wait below the screen to its removal. OnFirstFrame works out
 * the start line from the camera, Launch throws the body, and OnFrame watches for the fall below
 * that line and pays for a cut. PerformSlicing builds two halves through Slice, Copy and
 * CopyRigidbody2D, hides the original picture and passes the motion on to the halves; the sliced
 * and awarded flags keep the cut and the payment to one each. The helpers at the top supply the
 * half-drawing shader and the member-by-member component copy.
 */
#include "templates/play/template41_layer.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "animation/particle_preset_controller.h"
#include "engine/component_copy.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/random_source.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/shader_registry.h"
#include "engine/screen.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "framework/object_sub_type.h"
#include "framework/vantor_input.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template41Layer);

namespace {

// The sprite shader that draws one half of the picture: "_Left" 1 the left half (u below 0.5),
// 0 the right half.
bool HalfHiddenFragment(const engine::FragmentInput& in, engine::Color32& out) {
  // With no material the right half is drawn. With _Left at 1, u = 0.3 passes the next test and u
  // = 0.7 is rejected.
  const bool left = in.material && in.material->GetFloat("_Left") >= 0.5f;
  if ((in.u < 0.5f) != left) return false;
  return engine::SpriteFragment(in, out);
}

void EnsureHalfHiddenShader() {
  if (!engine::ShaderRegistry::Find(Template41Layer::HALF_HIDDEN_SHADER))
    engine::ShaderRegistry::Register(Template41Layer::HALF_HIDDEN_SHADER, HalfHiddenFragment);
}

// Copies the public members of `from` onto `to` (same class), those of the bases included: the
// hand-written member lists up the class chain, or the data fields of an engine class without one.
void CopyPublicMembers(const engine::Component& from, engine::Component& to) {
  const auto* info = engine::ComponentRegistry::Get().InfoOf(from);
  if (!info) return;
  bool listed = false;
  // Classes without a list of their own are passed over; the plain data-field copy below is used
  // only if no class in the chain has one.
  for (const auto* c = info; c; c = c->base) {
    if (!c->hasOwnMemberCopy) continue;
    listed = true;
    for (const auto& member : c->ownMembers) {
      if (!member.isPublic || !member.writable()) continue;
      try {
        member.copy(from, to);
      } catch (...) {
        // A member that cannot be set keeps its value.
      }
    }
  }
  if (!listed) engine::CopyDataFields(from, to);
}

void CollectTree(engine::Object& object, std::vector<engine::Component*>& out) {
  for (const auto& c : object.components())
    if (!c->IsRemoved()) out.push_back(c.get());
  for (const auto& child : object.children()) CollectTree(*child, out);
}

}  // namespace

void Template41Layer::Describe(engine::ComponentBuilder<Template41Layer>& d) {
  d.Field("spriteRenderer", &Template41Layer::spriteRenderer)
      .Field("particles", &Template41Layer::particles)
      .Field("swipe_sound", &Template41Layer::swipe_sound)
      .Field("hit_sound", &Template41Layer::hit_sound)
      .Field("coinsValue", &Template41Layer::coinsValue)
      .Field("expValue", &Template41Layer::expValue)
      .Field("playObj", &Template41Layer::playObj)
      .Field("initial_y_offset", &Template41Layer::initial_y_offset)
      .Field("throwForceMultiplier", &Template41Layer::throwForceMultiplier)
      .Field("maxForceVectorMagnitude", &Template41Layer::maxForceVectorMagnitude);
}

void Template41Layer::DescribeOwnMembers(engine::OwnMemberBuilder<Template41Layer>& m) {
  using L = Template41Layer;
  // CopyPublicMembers goes by this list for the class's own fields, so a new field has to be added
  // here to be carried over; it skips NonPublic entries.
  m.Public("halfHiddenMaterial", &L::halfHiddenMaterial)
      .Public("spriteRenderer", &L::spriteRenderer)
      .Public("particles", &L::particles)
      .Public("swipe_sound", &L::swipe_sound)
      .Public("hit_sound", &L::hit_sound)
      .Public("audioSource", &L::audioSource)
      .Public("coinsValue", &L::coinsValue)
      .Public("expValue", &L::expValue)
      .Public("playObj", &L::playObj)
      .Public("sliced", &L::sliced)
      .Public("OnDestroyed", &L::OnDestroyed)
      .Public("awarded", &L::awarded)
      .Public("layerState", &L::layerState)
      .Public("start_point", &L::start_point)
      .Public("camera", &L::camera)
      .Public("initial_y_offset", &L::initial_y_offset)
      .Public("bottom_line", &L::bottom_line)
      .Public("lowerLeft", &L::lowerLeft)
      .Public("lowerRight", &L::lowerRight)
      .Public("previousPos", &L::previousPos)
      .Public("direction", &L::direction)
      .Public("throwForceMultiplier", &L::throwForceMultiplier)
      .Public("maxForceVectorMagnitude", &L::maxForceVectorMagnitude)
      .NonPublic("launchTorque_", &L::launchTorque_);
}

void Template41Layer::OnCreate() {
  EnsureHalfHiddenShader();
  if (!halfHiddenMaterial) halfHiddenMaterial = std::make_shared<engine::Material>(HALF_HIDDEN_SHADER);
  if (!spriteRenderer)
    if (auto* sprite = object().GetComponent<engine::SpriteRenderer>())
      spriteRenderer = sprite->HandleAs<engine::SpriteRenderer>();
}

void Template41Layer::OnFirstFrame() {
  object().SetLayer(8);
  if (engine::Rigidbody2D* body = rb.get()) {
    // Kinematic holds the object in place below the screen until Launch switches the body to
    // dynamic.
    body->SetBodyType(engine::BodyType2D::Kinematic);
    body->SetUseFullKinematicContacts(true);
    body->SetGravityScale(1);
    body->SetAngularDrag(0.1f);
    body->SetMass(1);
  }
  audioSource = object().AddComponent<engine::AudioSource>()->HandleAs<engine::AudioSource>();
  if (auto* main = engine::Camera::main()) {
    camera = main->HandleAs<engine::Camera>();
    lowerLeft = main->ScreenToWorldPoint(engine::Vector3(0, 0, 0));
    lowerRight = main->ScreenToWorldPoint(engine::Vector3(static_cast<float>(main->pixelWidth()), 0, 0));
  }
  // Start positions stay one unit inside the edges. For corners at x -8 and 8 and y -5 with an
  // offset of 3, the range is -7 to 7 and bottom_line is -8.
  lowerLeft.x += 1;
  lowerRight.x -= 1;
  bottom_line = lowerLeft.y - initial_y_offset;
  SetStartPosition();
  OnSliced += [this](const Pieces*) { PlaySound(swipe_sound); };
  OnSliced += [this](const Pieces*) { PlaySound(hit_sound); };
}

void Template41Layer::SetStartPosition() {
  start_point = engine::Vector2(engine::Engine::Current().random().Range(lowerLeft.x, lowerRight.x), bottom_line);
  if (PlayObj* item = playObj.get()) item->transform().SetPosition(engine::Vector3(start_point.x, start_point.y, 0));
}

void Template41Layer::Launch() {
  layerState = STATE_LAUNCHED;
  engine::Rigidbody2D* body = rb.get();
  if (!body) return;
  // A kinematic body does not respond to impulses, so the type changes first.
  body->SetBodyType(engine::BodyType2D::Dynamic);
  const float span = lowerRight.x - lowerLeft.x;
  const float x = transform().position().x;
  // t is 0 at the left edge and 1 at the right, which steers the throw inwards: the x impulse is 0
  // to 5 at the left, -2.5 to 2.5 in the middle and -5 to 0 at the right. A zero span counts as
  // the middle.
  const float t = span != 0 ? std::clamp((x - lowerLeft.x) / span, 0.0f, 1.0f) : 0.5f;
  auto& random = engine::Engine::Current().random();
  body->AddImpulse(engine::Vector2(random.Range(-5.0f * t, 5.0f * (1.0f - t)), 12.0f));
  launchTorque_ = random.Range(-100.0f, 100.0f);
  body->AddTorque(launchTorque_);
}

void Template41Layer::OnFrame() {
  const engine::Vector3 pointer = VantorInput::Position();
  direction = engine::Vector2(pointer.x - previousPos.x, pointer.y - previousPos.y);
  previousPos = engine::Vector2(pointer.x, pointer.y);
  if (sliced && !awarded) GiveCoins();
  // Tested before the launched branch, so a fall seen in one frame leads to removal in the next.
  // The fall test is a strict less-than because the throw starts on bottom_line itself.
  if (layerState == STATE_MISSED) {
    layerState = STATE_DESTROYED;
    engine::Remove(&object());
  } else if (layerState == STATE_LAUNCHED && transform().position().y < bottom_line) {
    layerState = STATE_MISSED;
  }
}

void Template41Layer::OnRemoved() { OnDestroyed.Raise(); }

void Template41Layer::OnOverlapBegin(engine::Collider2D& collider) {
  // typeid matches the exact class, so other colliders, including classes derived from the circle,
  // do not cut.
  if (typeid(collider) == typeid(engine::CircleCollider2D)) PerformSlicing();
}

void Template41Layer::PerformSlicing() {
  // Only a finger cuts: a mouse alone does not.
  if (engine::GetInput().touchCount() == 0 || sliced) return;
  // Both halves are made before the original sprite is cleared, because Slice reads it from there.
  engine::Object* halfA = Slice(true);
  engine::Object* halfB = Slice(false);
  if (auto* sprite = spriteRenderer.get()) sprite->sprite.reset();

  engine::Rigidbody2D* bodyA = CopyRigidbody2D(rb.get(), *halfA);
  engine::Rigidbody2D* bodyB = CopyRigidbody2D(rb.get(), *halfB);
  if (bodyA && bodyB) {
    // CopyRigidbody2D has already halved the mass: an original of 1 gives 0.5 for each, and this
    // brings A down to about 0.33. The same push therefore changes A's speed more.
    bodyA->SetMass(bodyB->mass() / 1.5f);
    bodyA->SetAngularVelocity(engine::Engine::Current().random().Range(15.0f, 20.0f));
  }
  // The pointer's movement over one frame sets the push. With multiplier 1 and limit 250, a
  // movement of (300, 400) has length 500 and is cut to (150, 200).
  const engine::Vector2 push =
      engine::Vector2::ClampMagnitude(direction * throwForceMultiplier, maxForceVectorMagnitude);
  // The force of one physics step, given as the speed it adds: the halves' bodies are made again
  // when the hierarchy settles, which keeps their velocity but drops pending forces.
  const float step = engine::GetTime().fixedDeltaTime;
  // For example, a push of 250 with a step of 0.02 and mass 0.5 adds 250 * 0.02 / 0.5 = 10 to the
  // speed.
  for (engine::Rigidbody2D* body : {bodyA, bodyB})
    if (body && body->mass() > 0) body->SetVelocity(body->velocity() + push * (step / body->mass()));
  if (auto* fx = particles.get()) fx->PlaySlot(PlayObj::Event::CLICK);
  // Set before the listeners run, so a cut asked for by one of them returns at once.
  sliced = true;
  InvokeOnSliced();
}

engine::Object* Template41Layer::Slice(bool hideLeft) {
  engine::Object& self = object();
  engine::Handle<engine::Object> half = engine::Object::Create(self.name() + (hideLeft ? " right" : " left"));
  Copy(*this, *half);

  // Each half gets its own copy of the material; sharing one would make both show the side set
  // last.
  engine::Material material(*halfHiddenMaterial);
  material.SetFloat("_Left", hideLeft ? 0.0f : 1.0f);
  if (auto* renderer = half->GetComponent<engine::SpriteRenderer>()) {
    renderer->SetMaterial(std::make_shared<engine::Material>(material));
    if (auto* own = spriteRenderer.get()) renderer->sprite = own->sprite;
  }

  engine::Handle<engine::Object> holder = engine::Object::Create(self.name() + " holder");
  holder->transform().SetLocalScale(engine::Vector3(1, 1, 1));
  const engine::Transform& t = self.transform();
  half->transform().SetLocalScale(t.localScale());
  half->transform().SetLocalRotation(t.localRotation());
  half->transform().SetLocalPosition(t.localPosition());
  holder->transform().SetPosition(t.position());
  half->SetParent(holder.get(), true);
  holder->SetParent(&self, true);
  return half.get();
}

void Template41Layer::Copy(Template41Layer& layer, engine::Object& target) {
  engine::Object& source = layer.object();
  const auto components = std::vector<std::shared_ptr<engine::Component>>(source.components());
  for (const auto& c : components) {
    engine::Component* from = c.get();
    // Leaving out the layer and the colliders means a half is not itself a thing to cut.
    if (from->IsRemoved() || from == &layer || dynamic_cast<engine::Collider2D*>(from) ||
        dynamic_cast<engine::AudioSource*>(from))
      continue;
    const auto* info = engine::ComponentRegistry::Get().InfoOf(*from);
    if (!info || !info->create) continue;
    std::shared_ptr<engine::Component> copy = info->create();
    // Members are filled in before the component joins the object, so its start-up there meets the
    // copied values.
    CopyPublicMembers(*from, *copy);
    target.AddExisting(copy);
  }
  std::vector<engine::Component*> mine, theirs;
  CollectTree(target, mine);
  CollectTree(source, theirs);
  // The first component of the same type decides the flag, so several of one type all take that
  // one's setting. In the second Slice the first half is already below the source, but CollectTree
  // lists the source's own components earlier, so those decide.
  for (engine::Component* c : mine)
    for (engine::Component* s : theirs)
      if (typeid(*s) == typeid(*c)) {
        c->SetEnabled(s->enabled());
        break;
      }
}

engine::Rigidbody2D* Template41Layer::CopyRigidbody2D(engine::Rigidbody2D* body, engine::Object& half) {
  if (!body) return nullptr;
  engine::Rigidbody2D* copy = half.GetComponent<engine::Rigidbody2D>();
  if (!copy) copy = half.AddComponent<engine::Rigidbody2D>();
  copy->SetBodyType(body->bodyType());
  copy->SetVelocity(body->velocity());
  copy->SetAngularVelocity(body->angularVelocity());
  copy->SetLinearDrag(body->linearDrag());
  copy->SetAngularDrag(body->angularDrag());
  copy->SetFreezeRotation(body->freezeRotation());
  copy->SetGravityScale(body->gravityScale());
  copy->SetMass(body->mass() * 0.5f);
  return copy;
}

void Template41Layer::GiveCoins() {
  const engine::Vector3 at = transform().position();
  if (CoinSystem* coins = CoinSystem::instance.get()) coins->AddCoins(coinsValue, at);
  if (LevelUpSystem* level = LevelUpSystem::instance.get()) level->AddExp(expValue, at);
  // Set even when neither system exists, so OnFrame does not try again.
  awarded = true;
}

void Template41Layer::PlaySound(const std::shared_ptr<engine::AudioClip>& audioClip) {
  if (!audioClip) return;
  if (auto* source = audioSource.get()) source->PlayOneShot(audioClip);
}

}  // namespace Vantor
