/*
 * Steps the engine by hand and compares the hooks that ran with an exact expected sequence. The
 * fixture empties the shared event list before each test, and Take() drains it, so an expectation
 * covers only what happened since the last drain. Further tests cover removal, a throwing hook,
 * reparenting and the object finders. The registry test at the end needs no fixture and checks how
 * short and qualified class names resolve.
 */
#include <algorithm>
#include <typeindex>

#include "engine/component_registry.h"
#include "engine/ui/event_trigger.h"
#include "engine_fixture.h"
#include "lifecycle_recorder.h"

using engine::Object;

ENGINE_REGISTER_COMPONENT(LifecycleRecorder);

namespace {

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The list is a function-local static that outlives a test, so events left by an earlier test
    // would otherwise appear in this one.
    Events().clear();
  }
  std::vector<std::string>& Events() { return LifecycleRecorder::Events(); }
  LifecycleRecorder* AddRecorder(Object& o, const std::string& label) {
    // On an active object AddComponent runs OnCreate and OnEnabled before it returns, so those two
    // events carry the default label and only later ones carry the given label.
    auto* r = o.AddComponent<LifecycleRecorder>();
    r->label = label;
    return r;
  }
  // Returns the events so far and empties the list. Tests also call it just to discard setup
  // events.
  std::vector<std::string> Take() {
    auto out = Events();
    Events().clear();
    return out;
  }
};

using Strings = std::vector<std::string>;

TEST_F(LifecycleTest, CreationEnableFirstFrameThenFramesWithLateHooksAfterAll) {
  auto a = Object::Create("a");
  auto b = Object::Create("b");
  // Labels are set after OnCreate ran on AddComponent, so name them by what they are.
  a->AddComponent<LifecycleRecorder>();
  EXPECT_EQ(Take(), (Strings{"r.OnCreate", "r.OnEnabled"}));
  a->GetComponent<LifecycleRecorder>()->label = "a";
  AddRecorder(*b, "b");
  Take();
  engine->Step(0.02f);
  // Each phase finishes for both components before the next begins, and within a phase a, which
  // was added first, comes before b.
  EXPECT_EQ(Take(), (Strings{"a.OnFirstFrame", "b.OnFirstFrame", "a.OnFrame", "b.OnFrame", "a.OnLateFrame",
                             "b.OnLateFrame"}));
  engine->Step(0.02f);
  // The second step shows that OnFirstFrame is not repeated.
  EXPECT_EQ(Take(), (Strings{"a.OnFrame", "b.OnFrame", "a.OnLateFrame", "b.OnLateFrame"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilFirstActivated) {
  auto parent = Object::Create("parent");
  parent->SetActive(false);
  auto child = Object::Create("child", parent.get());
  // The child itself is never deactivated; its inactive parent alone holds the hooks back.
  AddRecorder(*child, "c");
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  engine->Step(0.02f);
  EXPECT_TRUE(Take().empty());

  parent->SetActive(true);
  // The label was set after AddComponent, so the hooks carry it.
  EXPECT_EQ(Take(), (Strings{"c.OnCreate", "c.OnEnabled"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Strings{"c.OnDisabled"}));
  parent->SetActive(true);
  // Reactivation repeats OnEnabled but not OnCreate. OnFirstFrame is still pending, because no
  // step has run while the object was active.
  EXPECT_EQ(Take(), (Strings{"c.OnEnabled"}));
  engine->Step(0.02f);
  EXPECT_EQ(Take(), (Strings{"c.OnFirstFrame", "c.OnFrame", "c.OnLateFrame"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooksAndStartsWhenEnabled) {
  auto o = Object::Create("o");
  auto* r = AddRecorder(*o, "r");
  r->SetEnabled(false);
  // Discards the creation, enable and disable events, so the step below starts from an empty list.
  Take();
  engine->Step(0.02f);
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  engine->Step(0.02f);
  EXPECT_EQ(Take(), (Strings{"r.OnEnabled", "r.OnFirstFrame", "r.OnFrame", "r.OnLateFrame"}));
}

TEST_F(LifecycleTest, EndOfFrameRemovalRunsAfterLateHooksAndHandlesReadNone) {
  auto o = Object::Create("o");
  auto child = Object::Create("child", o.get());
  AddRecorder(*o, "p");
  auto* c = AddRecorder(*child, "c");
  // Taken while the component is alive, to show later that the handle tests false and throws on
  // access once its target is removed.
  engine::Handle<LifecycleRecorder> handle = c->HandleAs<LifecycleRecorder>();
  engine->Step(0.02f);
  Take();

  engine::Remove(o.get());
  EXPECT_TRUE(o);  // still there until the end of the frame
  engine->Step(0.02f);
  // The objects still get their frame hooks in this step. Removal then goes hook by hook over the
  // subtree, parent before child: both OnDisabled calls, then both OnRemoved calls.
  EXPECT_EQ(Take(), (Strings{"p.OnFrame", "c.OnFrame", "p.OnLateFrame", "c.OnLateFrame", "p.OnDisabled",
                             "c.OnDisabled", "p.OnRemoved", "c.OnRemoved"}));
  EXPECT_FALSE(o);
  EXPECT_FALSE(child);
  EXPECT_FALSE(handle);
  EXPECT_THROW(handle->label, engine::MissingReferenceError);
  EXPECT_EQ(Object::Find("o"), nullptr);
}

TEST_F(LifecycleTest, ImmediateRemovalInsideCreationHookLeavesNothingBehind) {
  auto o = Object::Create("o");
  auto* r = o->AddComponent<LifecycleRecorder>();  // created before the flag is set
  (void)r;
  auto second = Object::Create("second");
  LifecycleRecorder::Events().clear();
  // A component that removes its own object while it is being created.
  auto copy = std::make_shared<LifecycleRecorder>();
  copy->label = "copy";
  copy->removeSelfOnCreate = true;
  // The flag is set before attaching, so OnCreate removes the object in the middle of AddExisting.
  // The component was never enabled, which is why OnRemoved follows without OnDisabled. The local
  // shared_ptr keeps the component's memory valid after its object is gone.
  second->AddExisting(copy);
  EXPECT_EQ(Take(), (Strings{"copy.OnCreate", "copy.OnRemoved"}));
  EXPECT_FALSE(second);
  engine->Step(0.02f);
  // The recorder on the first object is still alive and may add events, so only the removed
  // component's prefix is barred. rfind with position 0 matches just at the start of the string.
  for (const auto& e : Take()) EXPECT_EQ(e.rfind("copy.", 0), std::string::npos) << e;
}

TEST_F(LifecycleTest, RemovingSingleComponentKeepsObject) {
  auto o = Object::Create("o");
  auto* r = AddRecorder(*o, "r");
  Take();
  engine::RemoveImmediate(r);
  // Both hooks run inside the call, with no step needed; OnDisabled comes first because the
  // component was enabled.
  EXPECT_EQ(Take(), (Strings{"r.OnDisabled", "r.OnRemoved"}));
  EXPECT_TRUE(o);
  EXPECT_EQ(o->GetComponent<LifecycleRecorder>(), nullptr);
  engine->Step(0.02f);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DelayedRemovalWaitsForItsTime) {
  auto o = Object::Create("o");
  engine::Remove(o.get(), 0.1f);
  // Four frames make 0.08 s, short of the 0.1 s delay; two more make 0.12 s. Neither check sits on
  // 0.1 itself, where float rounding would decide the result.
  Frames(4, 0.02f);
  EXPECT_TRUE(o);
  Frames(2, 0.02f);
  EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, HookExceptionsAreLoggedAndOtherComponentsStillRun) {
  struct Thrower : engine::Component {
    void OnFrame() override { throw std::runtime_error("boom"); }
  };
  auto o = Object::Create("o");
  // The throwing component is attached before the recorder, and r.OnFrame must still appear in the
  // same step.
  o->AddExisting(std::make_shared<Thrower>());
  AddRecorder(*o, "r");
  Take();
  engine->Step(0.02f);
  EXPECT_TRUE(LoggedContaining("boom"));
  EXPECT_NE(std::find(Events().begin(), Events().end(), "r.OnFrame"), Events().end());
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPoseOrLocalValues) {
  auto a = Object::Create("a");
  a->transform().SetPosition(engine::Vector3(10, 0, 0));
  a->transform().SetLocalRotation(engine::Quaternion::FromZ(90));
  a->transform().SetLocalScale(engine::Vector3(2, 2, 1));
  auto b = Object::Create("b");
  b->transform().SetPosition(engine::Vector3(10, 4, 0));

  b->SetParent(a.get(), true);
  EXPECT_NEAR(b->transform().position().y, 4, 1e-4);
  EXPECT_NEAR(b->transform().position().x, 10, 1e-4);
  EXPECT_NEAR(b->transform().localPosition().x, 2, 1e-4);  // (0,4) rotated back by 90 and halved
  // World scale stays 1 under a parent scaled by 2, so the local scale must have become 0.5.
  EXPECT_NEAR(b->transform().lossyScale().x, 1, 1e-5);

  auto c = Object::Create("c");
  c->transform().SetLocalPosition(engine::Vector3(1, 0, 0));
  // With false the local values are kept: (1,0) scaled by 2 is (2,0), rotated by 90 is (0,2), and
  // the parent's position moves it to (10,2).
  c->SetParent(a.get(), false);
  EXPECT_NEAR(c->transform().position().x, 10, 1e-4);
  EXPECT_NEAR(c->transform().position().y, 2, 1e-4);
  EXPECT_EQ(a->FindChild("c"), c.get());
  EXPECT_EQ(Object::Find("a/c"), c.get());
  EXPECT_TRUE(c->IsChildOf(a.get()));

  // A parent cannot become a child of its own child.
  a->SetParent(c.get());
  EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(LifecycleTest, FindersSeeActiveObjectsOnlyUnlessAsked) {
  auto a = Object::Create("a");
  auto hidden = Object::Create("hidden", a.get());
  AddRecorder(*a, "a");
  AddRecorder(*hidden, "h");
  hidden->SetActive(false);
  hidden->SetTag("Player");
  // The global search skips inactive objects, while FindChild on the parent still returns them.
  EXPECT_EQ(Object::Find("hidden"), nullptr);
  EXPECT_EQ(a->FindChild("hidden"), hidden.get());
  EXPECT_EQ(engine->FindComponentsOfType<LifecycleRecorder>().size(), 1u);
  EXPECT_EQ(engine->FindComponentsOfType<LifecycleRecorder>(true).size(), 2u);
  EXPECT_EQ(a->GetComponentsInChildren<LifecycleRecorder>().size(), 1u);
  EXPECT_EQ(a->GetComponentsInChildren<LifecycleRecorder>(true).size(), 2u);
  EXPECT_EQ(Object::FindWithTag("Player"), nullptr);
  hidden->SetActive(true);
  EXPECT_EQ(Object::FindWithTag("Player"), hidden.get());
  // The search starts at the object itself, so it finds "h" before the parent's "a".
  EXPECT_EQ(hidden->GetComponentInParent<LifecycleRecorder>()->label, "h");
}

TEST_F(LifecycleTest, ExactClassTestIgnoresSubclasses) {
  // Has no ENGINE_CLASS of its own. GetComponent still accepts it as a LifecycleRecorder, while
  // GetComponentExact wants the very same class.
  struct Derived : LifecycleRecorder {};
  auto o = Object::Create("o");
  o->AddExisting(std::make_shared<Derived>());
  EXPECT_NE(o->GetComponent<LifecycleRecorder>(), nullptr);
  EXPECT_EQ(o->GetComponentExact<LifecycleRecorder>(), nullptr);
  EXPECT_NE(o->GetComponentExact<Derived>(), nullptr);
  EXPECT_FALSE(o->GetComponent<LifecycleRecorder>()->IsBuiltIn());
  const auto* camera = engine::ComponentRegistry::Get().Find("Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->builtin);
  EXPECT_FALSE(engine::ComponentRegistry::Get().Find("LifecycleRecorder")->builtin);
}

namespace same_name_a {
// Shares its unqualified name with the class in same_name_b but is a distinct type, so typeid can
// tell which one a lookup returned.
class Twin : public engine::Component {
  ENGINE_CLASS(Twin, engine::Component)
};
}  // namespace same_name_a
namespace same_name_b {
class Twin : public engine::Component {
  ENGINE_CLASS(Twin, engine::Component)
};
class EventTrigger : public engine::Component {
  ENGINE_CLASS(EventTrigger, engine::Component)
};
}  // namespace same_name_b

TEST(ComponentRegistryTest, AShortNameTwoClassesShareNamesTheEnginesOrNoneWhateverTheOrder) {
  auto& registry = engine::ComponentRegistry::Get();
  // A system class named like an engine class, registered after it.
  registry.Register<same_name_b::EventTrigger>("Tests.B.EventTrigger");
  ASSERT_NE(registry.Find("EventTrigger"), nullptr);
  EXPECT_TRUE(registry.Find("EventTrigger")->builtin);
  EXPECT_EQ(registry.Find("Tests.B.EventTrigger")->type, std::type_index(typeid(same_name_b::EventTrigger)));
  // Create must resolve the short name as Find does, giving an instance of the engine's class and
  // not of the one just registered.
  const auto created = registry.Create("EventTrigger");
  EXPECT_NE(std::dynamic_pointer_cast<engine::EventTrigger>(created), nullptr);
  // Two system classes of one short name: only their qualified names find them.
  registry.Register<same_name_a::Twin>("Tests.A.Twin");
  registry.Register<same_name_b::Twin>("Tests.B.Twin");
  // An ambiguous short name yields null instead of whichever class was registered first or last.
  EXPECT_EQ(registry.Find("Twin"), nullptr);
  EXPECT_EQ(registry.Find("Tests.A.Twin")->type, std::type_index(typeid(same_name_a::Twin)));
  EXPECT_EQ(registry.Find("Tests.B.Twin")->type, std::type_index(typeid(same_name_b::Twin)));
}

}  // namespace
