/*
 * Loads scenes written as JSON into a temporary game and checks what the engine builds from them,
 * in what order objects come and go, and what is logged when the data is wrong. Test components
 * carry the evidence: one keeps a single survivor across loads, one exposes many field kinds and
 * callable methods, and one counts the roots left during unloading. They record into static
 * storage that outlives a test, so it has to be cleared before use. Loads asked for between frames
 * act at once, while those asked for inside a frame wait until its end.
 */
#include <algorithm>

#include "engine/async_operation.h"
#include "engine/camera.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/scene_event.h"
#include "engine_fixture.h"
#include "lifecycle_recorder.h"

using engine::Object;

namespace {

// The single live copy pattern: a later copy removes its whole object while being created.
class SingleCopy : public engine::Component {
  // The static handle decides which copy wins: the first to be created claims it and moves its
  // object out of the loaded scene, and later ones see it set. If the holder is removed, the
  // handle reads as empty and the next copy can claim it.
  ENGINE_CLASS(SingleCopy, engine::Component)

 public:
  static engine::Handle<SingleCopy>& Instance() {
    static engine::Handle<SingleCopy> instance;
    return instance;
  }

 protected:
  void OnCreate() override {
    if (Instance()) {
      engine::RemoveImmediate(&object());
      // The object has just been removed, so going on would make the handle and the keep scene
      // refer to a dead copy.
      return;
    }
    Instance() = HandleAs<SingleCopy>();
    engine::KeepAcrossLoads(&object());
  }
};

// Exercises every kind of field.
struct Tint {
  engine::Color color;
  int weight = 0;
  // These names are the JSON keys inside a list element, and they also appear in error paths such
  // as 'tints[0].weight'.
  static void Describe(engine::RecordBuilder<Tint>& d) { d.Field("color", &Tint::color).Field("weight", &Tint::weight); }
};

class Fields : public engine::Component {
  ENGINE_CLASS(Fields, engine::Component)

 public:
  enum class Mode { A, B, C };
  float speed = 0;
  int count = 0;
  bool flag = false;
  std::string text;
  engine::Vector3 offset;
  std::vector<int> numbers;
  std::vector<Tint> tints;
  Mode mode = Mode::A;
  engine::AnimationCurve curve;
  engine::SceneEvent onTap;
  engine::Handle<Object> target;
  engine::Handle<engine::Camera> camera;
  std::vector<engine::Handle<Object>> targets;
  int calls = 0;
  std::string lastArg;

  // Binds JSON keys to members and method names to functions. A key that is not bound here makes
  // the scene load fail, so a new field needs a line here before data can set it. The calls and
  // lastArg members are left unbound because they only record what the bound methods did. Poke and
  // Say are found by these strings from wired events, delayed calls and messages, so renaming one
  // here breaks those callers without a compile error.
  static void Describe(engine::ComponentBuilder<Fields>& d) {
    d.Field("speed", &Fields::speed)
        .Field("count", &Fields::count)
        .Field("flag", &Fields::flag)
        .Field("text", &Fields::text)
        .Field("offset", &Fields::offset)
        .Field("numbers", &Fields::numbers)
        .Field("tints", &Fields::tints)
        .Field("mode", &Fields::mode)
        .Field("curve", &Fields::curve)
        .Field("target", &Fields::target)
        .Field("camera", &Fields::camera)
        .Field("targets", &Fields::targets)
        .Field("onTap", &Fields::onTap)
        .Method("Poke", &Fields::Poke)
        .Method("Say", &Fields::Say);
  }
  void Poke() { ++calls; }
  void Say(const std::string& arg) { lastArg = arg; }
};

// Notes how many roots its scene still lists when it is removed.
class RootCounter : public engine::Component {
  ENGINE_CLASS(RootCounter, engine::Component)

 public:
  static std::vector<int>& Counts() {
    static std::vector<int> counts;
    return counts;
  }
  static void Describe(engine::ComponentBuilder<RootCounter>&) {}

 protected:
  // The object is still listed in its scene while this runs, so the count includes the one being
  // removed.
  void OnRemoved() override { Counts().push_back(object().scene()->rootCount()); }
};

ENGINE_REGISTER_COMPONENT(SingleCopy);
ENGINE_REGISTER_COMPONENT(Fields);
ENGINE_REGISTER_COMPONENT(RootCounter);

class SceneTest : public EngineTest {
 protected:
  // Both statics live as long as the process. A survivor or event left by an earlier test would
  // otherwise make the first SingleCopy remove itself or shift the indexes.
  void SetUp() override {
    EngineTest::SetUp();
    SingleCopy::Instance().reset();
    LifecycleRecorder::Events().clear();
  }
  std::vector<std::string>& Events() { return LifecycleRecorder::Events(); }
  // Gives the position of the first match, or -1 if the event never happened. An ordering check
  // therefore needs a separate check that the earlier event exists, since -1 is less than any real
  // index.
  int Index(const std::string& event) {
    auto it = std::find(Events().begin(), Events().end(), event);
    return it == Events().end() ? -1 : static_cast<int>(it - Events().begin());
  }
};

// References use ids rather than names, and a path after the id walks down to a child, as in
// "kid/grandchild". The holder refers to its own child, which comes later in the data, so
// references can only be resolved once the objects exist. The kid is inactive to show that a
// reference reaches such objects too.
const char* kFieldsScene = R"([
  {"name": "cam", "id": "cam", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 3}]},
  {"name": "holder", "position": [1, 2, 3], "rotation": 90, "scale": 2,
   "components": [{"type": "Fields", "speed": 1.5, "count": 3, "flag": true, "text": "hi", "offset": [1, 2],
                   "numbers": [4, 5], "tints": [{"color": "#FF000080", "weight": 2}], "mode": 2,
                   "curve": [[0, 0, 1, 1], [1, 1, 1, 1]],
                   "target": {"ref": "kid"}, "camera": {"ref": "cam"},
                   "targets": [{"ref": "cam"}, {"ref": "kid/grandchild"}]}],
   "children": [{"name": "kid", "id": "kid", "active": false, "children": [{"name": "grandchild"}]}]}
])";

TEST_F(SceneTest, SceneDataFillsEveryKindOfFieldAndResolvesReferences) {
  WriteScene("Fields", kFieldsScene);
  ASSERT_TRUE(engine->scenes().LoadScene("Fields"));
  Object* holder = Object::Find("holder");
  ASSERT_NE(holder, nullptr);
  auto* f = holder->GetComponent<Fields>();
  ASSERT_NE(f, nullptr);
  EXPECT_FLOAT_EQ(f->speed, 1.5f);
  EXPECT_EQ(f->count, 3);
  EXPECT_TRUE(f->flag);
  EXPECT_EQ(f->text, "hi");
  EXPECT_FLOAT_EQ(f->offset.y, 2);
  EXPECT_EQ(f->numbers, (std::vector<int>{4, 5}));
  ASSERT_EQ(f->tints.size(), 1u);
  // The last byte of the colour is its alpha: hex 80 is 128, so the expected value is 128 / 255.
  EXPECT_NEAR(f->tints[0].color.a, 128.0f / 255.0f, 1e-6);
  EXPECT_EQ(f->tints[0].weight, 2);
  // Enums are stored as numbers: 2 selects C, as A is 0.
  EXPECT_EQ(f->mode, Fields::Mode::C);
  EXPECT_NEAR(f->curve.Evaluate(0.5f), 0.5f, 1e-5);
  ASSERT_TRUE(f->target);
  EXPECT_EQ(f->target->name(), "kid");
  EXPECT_FALSE(f->target->activeInHierarchy());
  ASSERT_TRUE(f->camera);
  EXPECT_FLOAT_EQ(f->camera->orthographicSize, 3);
  EXPECT_EQ(engine::Camera::main(), f->camera.get());
  ASSERT_EQ(f->targets.size(), 2u);
  EXPECT_EQ(f->targets[1]->name(), "grandchild");
  EXPECT_NEAR(holder->transform().position().z, 3, 1e-5);
  EXPECT_NEAR(holder->transform().lossyScale().x, 2, 1e-5);
  EXPECT_NEAR(holder->transform().rotation().ZAngle(), 90, 1e-3);
  EXPECT_EQ(engine->scenes().activeScene().name(), "Fields");
}

// Each case breaks one thing, and the message must point to it by field path, key, class or id as
// well as by file name. The object "a" must not be findable afterwards, even where the mistake
// sits in its child or in a reference.
TEST_F(SceneTest, BadSceneDataNamesFileObjectAndFieldAndLoadsNothing) {
  struct Case {
    const char* objects;
    const char* expected;
  };
  const Case cases[] = {
      {R"([{"name": "a", "components": [{"type": "NoSuchClass"}]}])", "unknown component class 'NoSuchClass'"},
      {R"([{"name": "a", "components": [{"type": "Fields", "speed": "fast"}]}])", "field 'speed'"},
      {R"([{"name": "a", "components": [{"type": "Fields", "tints": [{"weight": 1.5}]}]}])", "field 'tints[0].weight'"},
      {R"([{"name": "a", "components": [{"type": "Fields", "colour": 1}]}])", "unknown field 'colour'"},
      {R"([{"name": "a", "components": [{"type": "Fields", "target": {"ref": "ghost"}}]}])", "no object with the id 'ghost'"},
      {R"([{"name": "a", "children": [{"name": "b", "colr": 1}]}])", "unknown key 'colr'"},
  };
  for (const auto& c : cases) {
    // Without this, a message from the previous case could satisfy the checks of this one.
    logged.clear();
    WriteScene("Bad", c.objects);
    EXPECT_FALSE(engine->scenes().LoadScene("Bad")) << c.objects;
    EXPECT_TRUE(LoggedContaining(c.expected)) << c.objects << " logged: " << (logged.empty() ? "" : logged.back());
    EXPECT_TRUE(LoggedContaining("Bad.scene.json")) << c.objects;
    EXPECT_EQ(Object::Find("a"), nullptr);
  }
  logged.clear();
  EXPECT_FALSE(engine->scenes().LoadScene("Missing"));
  EXPECT_TRUE(LoggedContaining("Missing"));
}

TEST_F(SceneTest, SingleLoadRemovesOldObjectsBeforeCreatingNewOnesAndKeepsSurvivor) {
  WriteScene("One", R"([{"name": "main", "components": [{"type": "SingleCopy"}]},
                        {"name": "old", "components": [{"type": "LifecycleRecorder", "label": "old"}]}])");
  WriteScene("Two", R"([{"name": "main", "components": [{"type": "SingleCopy"},
                                                         {"type": "LifecycleRecorder", "label": "copy"}]},
                        {"name": "new", "components": [{"type": "LifecycleRecorder", "label": "new"}]}])");
  ASSERT_TRUE(engine->scenes().LoadScene("One"));
  Object* first = Object::Find("main");
  ASSERT_NE(first, nullptr);
  Frames(2);
  // Drops the events of the first load, so that the indexes below describe only the switch between
  // scenes.
  Events().clear();

  ASSERT_TRUE(engine->scenes().LoadScene("Two"));
  EXPECT_LT(Index("old.OnRemoved"), Index("new.OnCreate"));
  // Needed beside the order check above, which would also pass with -1 if the old object had never
  // been removed.
  EXPECT_GE(Index("old.OnRemoved"), 0);
  // The second copy removed itself during creation, before its recorder was created.
  EXPECT_EQ(Index("copy.OnCreate"), -1);
  EXPECT_EQ(Object::Find("main"), first);
  // The survivor belongs to the keep scene now, which is why replacing the loaded scene did not
  // touch it.
  EXPECT_EQ(first->scene(), &engine->keepScene());
  EXPECT_EQ(engine->FindComponentsOfType<SingleCopy>().size(), 1u);
  Frames(1);
  EXPECT_EQ(Object::Find("old"), nullptr);
}

// An asynchronous load does its work over several frames but stops short of replacing the scene
// until activation is allowed. While it is held, progress stays at 0.9, the old scene remains and
// no component of the new one is created. Once allowed, a single frame finishes the switch.
TEST_F(SceneTest, AsyncLoadHeldAtNinetyPercentUntilAllowed) {
  WriteScene("Start", R"([{"name": "a"}])");
  WriteScene("Next", R"([{"name": "b", "components": [{"type": "LifecycleRecorder", "label": "b"}]}])");
  engine->scenes().LoadScene("Start");
  int loadedEvents = 0;
  // Added after the first load, so only the load of "Next" is counted.
  engine->scenes().AddSceneLoadedListener([&](engine::Scene& s, engine::LoadSceneMode mode) {
    EXPECT_EQ(s.name(), "Next");
    EXPECT_EQ(mode, engine::LoadSceneMode::Single);
    ++loadedEvents;
  });
  auto op = engine->scenes().LoadSceneAsync("Next");
  ASSERT_NE(op, nullptr);
  // Set before any frame runs, so the operation has no chance to activate first.
  op->SetAllowSceneActivation(false);
  float last = -1;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    // Progress may stand still but must not fall; starting from -1 lets the first reading pass.
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(Object::Find("a"), nullptr);
  EXPECT_TRUE(Events().empty());

  bool completed = false;
  op->OnCompleted([&](engine::AsyncOperation&) { completed = true; });
  op->SetAllowSceneActivation(true);
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_EQ(Object::Find("a"), nullptr);
  EXPECT_NE(Object::Find("b"), nullptr);
  EXPECT_EQ(engine->scenes().activeScene().buildIndex(), 1);
}

TEST_F(SceneTest, AdditiveLoadAndUnload) {
  WriteScene("Game", R"([{"name": "game"}])");
  WriteScene("Overlay", R"([{"name": "overlay", "components": [{"type": "LifecycleRecorder", "label": "ov"}]}])");
  engine->scenes().LoadScene("Game");
  std::vector<engine::LoadSceneMode> modes;
  engine->scenes().AddSceneLoadedListener([&](engine::Scene&, engine::LoadSceneMode m) { modes.push_back(m); });
  std::vector<std::string> unloaded;
  engine->scenes().AddSceneUnloadedListener([&](engine::Scene& s) { unloaded.push_back(s.name()); });

  auto op = engine->scenes().LoadSceneAsync("Overlay", engine::LoadSceneMode::Additive);
  Frames(5);
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(modes, (std::vector<engine::LoadSceneMode>{engine::LoadSceneMode::Additive}));
  EXPECT_EQ(engine->scenes().sceneCount(), 2);
  // An additive load leaves the active scene as it was; only the scene count grows.
  EXPECT_EQ(engine->scenes().activeScene().name(), "Game");
  EXPECT_NE(Object::Find("game"), nullptr);
  EXPECT_NE(Object::Find("overlay"), nullptr);

  auto unload = engine->scenes().UnloadSceneAsync("Overlay");
  ASSERT_NE(unload, nullptr);
  Frames(1);
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(unloaded, (std::vector<std::string>{"Overlay"}));
  EXPECT_EQ(Object::Find("overlay"), nullptr);
  EXPECT_GE(Index("ov.OnRemoved"), 0);
  EXPECT_NE(Object::Find("game"), nullptr);
  EXPECT_EQ(engine->scenes().UnloadSceneAsync("Game"), nullptr);  // the only scene stays
}

// The roots of an unloaded scene go at once; while they go, the scene lists those not yet removed.
TEST_F(SceneTest, UnloadingRemovesEveryRootInOrderAndLeavesOtherScenesAlone) {
  // The vector is static and SetUp does not clear it, so counts from an earlier run must go first.
  RootCounter::Counts().clear();
  const std::string root = R"({"name": "r", "components": [{"type": "RootCounter"}]})";
  WriteScene("Game", R"([{"name": "game"}])");
  WriteScene("Many", "[" + root + "," + root + "," + root + "]");
  engine->scenes().LoadScene("Game");
  engine->scenes().LoadScene("Many", engine::LoadSceneMode::Additive);
  Frames(1);
  engine::Scene* many = nullptr;
  for (engine::Scene* s : engine->scenes().loadedScenes())
    if (s->name() == "Many") many = s;
  ASSERT_NE(many, nullptr);
  ASSERT_EQ(many->rootCount(), 3);
  // Handles are kept instead of raw pointers because they can still be tested after their objects
  // are gone.
  std::vector<engine::Handle<Object>> roots;
  for (Object* o : many->GetRootObjects()) roots.push_back(o->handle());

  ASSERT_NE(engine->scenes().UnloadSceneAsync("Many"), nullptr);
  Frames(1);
  // Each root counts itself: the first sees 3, the next 2 and the last 1. Removing them in a batch
  // or unlisting them early would give other numbers.
  EXPECT_EQ(RootCounter::Counts(), (std::vector<int>{3, 2, 1}));
  for (const auto& r : roots) EXPECT_FALSE(r);
  EXPECT_NE(Object::Find("game"), nullptr);
  EXPECT_EQ(engine->scenes().activeScene().rootCount(), 1);
}

TEST_F(SceneTest, LoadRequestedDuringFrameHappensAtItsEnd) {
  WriteScene("A", R"([{"name": "a"}])");
  WriteScene("B", R"([{"name": "b"}])");
  engine->scenes().LoadScene("A");
  // The loader goes with scene A, so what it saw is kept outside it.
  struct Loader : engine::Component {
    bool* seenAfter = nullptr;
    void OnFrame() override {
      // Once the flag is set no further load is requested, so the request is made in one frame
      // only.
      if (!*seenAfter) {
        engine::Engine::Current().scenes().LoadScene("B");
        *seenAfter = engine::Object::Find("a") != nullptr;  // still there within this frame
      }
    }
  };
  bool seenAfter = false;
  // OnFrame dereferences this pointer, so it must be set before the first frame runs.
  Object::Find("a")->AddComponent<Loader>()->seenAfter = &seenAfter;
  Frames(1);
  EXPECT_TRUE(seenAfter);
  EXPECT_EQ(Object::Find("a"), nullptr);
  EXPECT_NE(Object::Find("b"), nullptr);
}

TEST_F(SceneTest, InstantiateCopiesFieldsAndRemapsInternalReferences) {
  WriteScene("Fields", kFieldsScene);
  engine->scenes().LoadScene("Fields");
  Object* holder = Object::Find("holder");
  // Changed after loading, so a copy that shows 9 was taken from the live object and not from the
  // scene data, which says 1.5.
  holder->GetComponent<Fields>()->speed = 9;
  auto copy = engine::Instantiate(*holder);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name(), "holder(Clone)");
  auto* f = copy->GetComponent<Fields>();
  ASSERT_NE(f, nullptr);
  EXPECT_FLOAT_EQ(f->speed, 9);
  EXPECT_EQ(f->tints.size(), 1u);
  // The reference into the copied tree points at the copy's child; the one outside is kept.
  ASSERT_TRUE(f->target);
  // The copy's parent check matters because both trees have a child named "kid"; comparing names
  // would not tell them apart.
  EXPECT_EQ(f->target->parent(), copy.get());
  EXPECT_EQ(f->camera.get(), holder->GetComponent<Fields>()->camera.get());
  EXPECT_NEAR(copy->transform().position().x, 1, 1e-5);

  // A given position replaces the original's, so x is 5 here and not 1.
  auto placed = engine::Instantiate(*holder, engine::Vector3(5, 5, 0), engine::Quaternion::Identity());
  EXPECT_NEAR(placed->transform().position().x, 5, 1e-5);
}

TEST_F(SceneTest, PrefabsFromResourcesInstantiateAndNestInScenes) {
  game.Write("game/resources/Popups/coin.prefab.json",
             R"({"name": "coin", "components": [{"type": "Fields", "count": 7, "target": {"ref": "inner"}}],
                 "children": [{"name": "inner", "id": "inner"}]})");
  // The resource name leaves out both the resources folder and the ".prefab.json" ending.
  auto prefab = engine->resources().Load<engine::Prefab>("Popups/coin");
  ASSERT_NE(prefab, nullptr);
  auto parent = Object::Create("parent");
  auto coin = engine::Instantiate(*prefab, parent.get());
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->parent(), parent.get());
  EXPECT_EQ(coin->GetComponent<Fields>()->count, 7);
  EXPECT_EQ(coin->GetComponent<Fields>()->target->name(), "inner");

  // The entries override the prefab's name and position while the rest comes from the prefab. Both
  // instances hold the id "inner", so ids must be resolved within each instance; a scene-wide
  // lookup would mix up the two targets checked below.
  WriteScene("WithPrefab", R"([{"prefab": "Popups/coin", "name": "c1", "position": [3, 0, 0]},
                               {"prefab": "Popups/coin", "name": "c2"}])");
  ASSERT_TRUE(engine->scenes().LoadScene("WithPrefab"));
  Object* c1 = Object::Find("c1");
  Object* c2 = Object::Find("c2");
  ASSERT_NE(c1, nullptr);
  ASSERT_NE(c2, nullptr);
  EXPECT_NEAR(c1->transform().position().x, 3, 1e-5);
  EXPECT_EQ(c1->GetComponent<Fields>()->target->parent(), c1);
  EXPECT_EQ(c2->GetComponent<Fields>()->target->parent(), c2);
}

TEST_F(SceneTest, MessagesByNameFromAnotherThreadArriveInTheNextFrame) {
  auto o = Object::Create("Receiver");
  auto* f = o->AddComponent<Fields>();
  std::thread worker([this] { engine->SendMessageTo("Receiver", "Say", "from worker"); });
  // Joining first means the message has been sent by the time lastArg is read. It is still empty,
  // so sending only queues the call and the receiver runs later, on the thread that drives the
  // frames.
  worker.join();
  EXPECT_EQ(f->lastArg, "");
  Frames(1);
  EXPECT_EQ(f->lastArg, "from worker");
  // A message to a name nobody has is no error for the sender; it is logged when the frame tries
  // to deliver it.
  engine->SendMessageTo("Nobody", "Say", "x");
  Frames(1);
  EXPECT_TRUE(LoggedContaining("Nobody"));
}

TEST_F(SceneTest, EventsWiredInSceneDataCallMethodsByName) {
  WriteScene("Wired", R"([{"name": "button", "components": [{"type": "Fields", "onTap": [
                              {"target": {"ref": "shop"}, "method": "Say", "arg": "coins"},
                              {"target": {"ref": "shop"}, "method": "Poke"}]}]},
                          {"name": "shop", "id": "shop", "components": [{"type": "Fields"}]}])");
  ASSERT_TRUE(engine->scenes().LoadScene("Wired"));
  auto* button = Object::Find("button")->GetComponent<Fields>();
  auto* shop = Object::Find("shop")->GetComponent<Fields>();
  int listened = 0;
  button->onTap.AddListener([&] { ++listened; });
  button->onTap.Invoke();
  EXPECT_EQ(shop->lastArg, "coins");
  EXPECT_EQ(shop->calls, 1);
  EXPECT_EQ(listened, 1);
  // From here on the shop pointer dangles, so only the listener count is checked.
  engine::RemoveImmediate(&shop->object());
  button->onTap.Invoke();  // a gone target is skipped
  EXPECT_EQ(listened, 2);

  WriteScene("Miswired", R"([{"name": "b", "components": [{"type": "Fields", "onTap": [
                                 {"target": {"ref": "s"}, "method": "Vanish"}]}]},
                             {"name": "s", "id": "s"}])");
  // The object "s" has no component that offers the method. The wiring is checked while loading,
  // so the mistake shows up before anyone invokes the event.
  EXPECT_FALSE(engine->scenes().LoadScene("Miswired"));
  EXPECT_TRUE(LoggedContaining("field 'onTap[0]'"));
  EXPECT_TRUE(LoggedContaining("'Vanish'"));
}

TEST_F(SceneTest, DelayedCallsRepeatAndCancelWithTheirObject) {
  auto o = Object::Create("o");
  auto* f = o->AddComponent<Fields>();
  f->Invoke("Poke", 0.05f);
  f->InvokeRepeating("Poke", 0.1f, 0.1f);
  Frames(3, 0.02f);  // 0.06 s
  EXPECT_EQ(f->calls, 1);
  Frames(7, 0.02f);  // 0.2 s: repeats at 0.1 and 0.2
  EXPECT_EQ(f->calls, 3);
  // A repeating call stays pending after it has fired, until it is cancelled.
  EXPECT_TRUE(f->IsInvoking("Poke"));
  f->CancelInvoke("Poke");
  Frames(10, 0.02f);
  EXPECT_EQ(f->calls, 3);
  f->InvokeRepeating("Poke", 0.0f, 0.02f);
  engine::Remove(o.get());
  Frames(5, 0.02f);
  // The repeat was still pending when its object was removed. The component pointer is no longer
  // usable, so the test checks the handle and that the frames run through.
  EXPECT_FALSE(o);
}

// Looks for leaks by comparing the engine's counts after the first load with those after the last.
// Weak pointers to the objects of the first load show in addition that nothing still holds them.
TEST_F(SceneTest, FiveHundredLoadsLeaveObjectsComponentsScenesAndResourcesAtTheirFirstLevel) {
  game.Write("game/resources/Popups/badge.prefab.json",
             R"({"name": "Badge", "components": [{"type": "Fields", "count": 2}]})");
  WriteScene("Loop", R"([{"name": "Root", "components": [{"type": "Fields", "target": {"ref": "child"}}],
                          "children": [{"name": "Child", "id": "child", "components": [{"type": "Camera"}]}]},
                         {"prefab": "Popups/badge", "name": "Badge"}])");
  std::size_t components = 0, cached = 0;
  std::vector<std::weak_ptr<Object>> firstLoad;
  for (int i = 0; i < 500; ++i) {
    // Half the loads are asked for inside a frame, half between frames.
    if (i % 2)
      engine->dispatcher().Post([this] { engine->scenes().LoadScene("Loop"); });
    else
      ASSERT_TRUE(engine->scenes().LoadScene("Loop"));
    // A posted load is requested within the first of these frames and takes effect at its end; the
    // second runs with the new scene in place.
    Frames(2);
    // Only the first pass takes the reference levels and weak pointers.
    if (i > 0) continue;
    components = engine->allComponents().size();
    cached = engine->resources().cachedCount();
    for (Object* root : engine->scenes().activeScene().GetRootObjects()) {
      firstLoad.push_back(root->handle().weak());
      for (const auto& child : root->children()) firstLoad.push_back(child);
    }
  }
  EXPECT_EQ(engine->allComponents().size(), components);
  EXPECT_EQ(engine->resources().cachedCount(), cached);
  EXPECT_EQ(engine->scenes().sceneCount(), 1);
  EXPECT_EQ(engine->scenes().unloadedSceneCount(), 0u) << "unloaded scenes are freed at the end of their frame";
  // Root, Child and Badge make three. Without this check, an empty list would let the loop below
  // pass without testing anything.
  ASSERT_EQ(firstLoad.size(), 3u);
  for (const auto& object : firstLoad) EXPECT_TRUE(object.expired()) << "an object of the first load is still held";
}

}  // namespace
