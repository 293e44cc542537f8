/*
 * Asks the platform conditions for their answers directly, then checks the component that turns
 * such an answer into one of two events. The fixture's helper puts a condition and an evaluator on
 * one object, and two counters record which event was raised. Tests drive it by switching the
 * object off and on or by calling Evaluate() themselves. The last test gets the same wiring from
 * scene data and reads the outcome from a text on another object.
 */
#include <gtest/gtest.h>

#include "club/ui/base_condition.h"
#include "club/ui/evaluate_condition.h"
#include "club/ui/is_amazon_condition.h"
#include "club/ui/is_android_condition.h"
#include "club/ui/is_editor_condition.h"
#include "club/ui/is_ios_condition.h"
#include "engine/application.h"
#include "engine/engine_fixture.h"
#include "engine/game_settings.h"
#include "engine/ui/text.h"

using namespace Kestrova::Subscription::UI;

class DisplayConditionsTest : public EngineTest {
 protected:
  // An EvaluateCondition over a condition of type C, counting its two events.
  template <class C>
  EvaluateCondition* Evaluator(bool onEnable) {
    object = engine::Object::Create("Switch");
    // Kept inactive until the fields and listeners are set. Activation is what triggers an
    // evaluation on enable, so an object active from the start could evaluate before it has a
    // condition or anyone to count the event.
    object->SetActive(false);
    auto* condition = object->AddComponent<C>();
    auto* evaluate = object->AddComponent<EvaluateCondition>();
    evaluate->condition = condition->template HandleAs<BaseCondition>();
    evaluate->evaluateOnEnable = onEnable;
    evaluate->conditionTrue.AddListener([this] { ++met; });
    evaluate->conditionFalse.AddListener([this] { ++missed; });
    object->SetActive(true);
    return evaluate;
  }
  engine::Handle<engine::Object> object;
  int met = 0;
  int missed = 0;
};

TEST_F(DisplayConditionsTest, PlatformConditionsAnswerByPlatformAndStoreBuild) {
  using engine::RuntimePlatform;
  struct Case {
    RuntimePlatform platform;
    const char* store;  // nullptr: the setting is absent
    bool editor, ios, android, amazon;
  };
  // The Amazon answer needs both the Android platform and the "amazon" setting: the iPhone and
  // Windows editor rows carry that setting and still expect false. An editor counts as neither iOS
  // nor Android, and the Linux player answers false to all four.
  const Case cases[] = {
      {RuntimePlatform::Android, nullptr, false, false, true, false},
      {RuntimePlatform::Android, "google", false, false, true, false},
      {RuntimePlatform::Android, "amazon", false, false, true, true},
      {RuntimePlatform::IPhonePlayer, "amazon", false, true, false, false},
      {RuntimePlatform::LinuxEditor, "google", true, false, false, false},
      {RuntimePlatform::WindowsEditor, "amazon", true, false, false, false},
      {RuntimePlatform::LinuxPlayer, nullptr, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << engine::RuntimePlatformName(c.platform) << " / "
                                    << (c.store ? c.store : "(no setting)"));
    engine->application().platform = c.platform;
    // Overrides outlast a row. Without this the last row, which sets none, would run with the
    // "amazon" of the row before.
    engine->gameSettings().ClearOverrides();
    if (c.store) engine->gameSettings().SetOverride("store_build", c.store);
    EXPECT_EQ(IsEditorCondition::GetValue(), c.editor);
    EXPECT_EQ(IsIOSCondition::GetValue(), c.ios);
    EXPECT_EQ(IsAndroidCondition::GetValue(), c.android);
    EXPECT_EQ(IsAmazonCondition::GetValue(), c.amazon);
    auto holder = engine::Object::Create("Conditions");
    // Held by its base type, which is also how an evaluator holds its condition, so Met() has to
    // reach the derived answer.
    const BaseCondition* asComponent = holder->AddComponent<IsAmazonCondition>();
    EXPECT_EQ(asComponent->Met(), c.amazon) << "the component answers as its static";
    engine::RemoveImmediate(holder.get());
  }
}

TEST_F(DisplayConditionsTest, EvaluateOnEnableRaisesTheTrueEventOnEveryEnableOnAndroid) {
  ASSERT_EQ(engine->application().platform, engine::RuntimePlatform::Android) << "the default build";
  // The helper ends by activating the object, which is the first enable; hence one event before
  // the test toggles anything.
  Evaluator<IsAndroidCondition>(true);
  EXPECT_EQ(met, 1);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(met, 2);
  EXPECT_EQ(missed, 0);
}

TEST_F(DisplayConditionsTest, WithoutEvaluateOnEnableNothingHappensUntilEvaluate) {
  EvaluateCondition* evaluate = Evaluator<IsIOSCondition>(false);
  object->SetActive(false);
  object->SetActive(true);
  // Two activations have passed by now, one in the helper and one here, and neither raised an
  // event.
  EXPECT_EQ(met + missed, 0);
  evaluate->Evaluate();
  EXPECT_EQ(missed, 1);
  EXPECT_EQ(met, 0);
}

TEST_F(DisplayConditionsTest, APlainBaseConditionIsAlwaysMet) {
  Evaluator<BaseCondition>(false)->Evaluate();
  EXPECT_EQ(met, 1);
}

TEST_F(DisplayConditionsTest, SceneDataSwitchesAnElementByPlatform) {
  // The condition's "ref" names the id of the object it sits on, and "type" picks the component
  // there. The events reach across to the link object by its id.
  WriteScene("Club", R"([
    {"name": "Store link", "id": "link", "components": [{"type": "Text"}]},
    {"name": "Switch", "id": "switch", "components": [
      {"type": "IsAndroidCondition"},
      {"type": "EvaluateCondition", "condition": {"ref": "switch", "type": "IsAndroidCondition"},
       "evaluateOnEnable": true,
       "conditionTrue": [{"target": {"ref": "link"}, "method": "SetText", "arg": "store"}],
       "conditionFalse": [{"target": {"ref": "link"}, "method": "SetText", "arg": "browser"}]}]}])");
  struct Case {
    engine::RuntimePlatform platform;
    const char* shown;
  };
  for (const Case& c :
       {Case{engine::RuntimePlatform::Android, "store"}, Case{engine::RuntimePlatform::IPhonePlayer, "browser"}}) {
    SCOPED_TRACE(c.shown);
    // Set before the load, because the evaluation runs as the loaded object is enabled.
    engine->application().platform = c.platform;
    engine->scenes().LoadScene("Club");
    Frames(1);
    engine::Object* link = engine::Object::Find("Store link");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetComponent<engine::Text>()->text, c.shown);
  }
}
