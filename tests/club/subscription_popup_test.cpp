/*
 * Checks the life of the club's popups: how they are created from templates, stacked, faded, slid
 * and destroyed or kept. Plain popups are destroyed at the end of their fade, while LoadingPopup
 * and BlockerPopup are only switched off and reused through their static Current handle. Time
 * moves only when a test calls Run or Step, so the checks sit at chosen points of an animation.
 * Templates must be written before the first Open that needs them. The last tests cover the stored
 * mute setting and a layout group that follows the screen's aspect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club/screens/blocker_popup.h"
#include "club/screens/loading_popup.h"
#include "club/screens/special_content_image_popup.h"
#include "club/screens/special_content_text_group.h"
#include "club/screens/subscription_popup.h"
#include "club/screens/subscription_utils.h"
#include "club/screens/warning_header_popup.h"
#include "club/ui/loading_indicator_controller.h"
#include "club/ui/safe_area_helper.h"
#include "club_popup_fixture.h"
#include "core/saved_data.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace Kestrova::Subscription::UI;

namespace {

class SubscriptionPopupTest : public ClubPopupTest {
 protected:
  // Returns null when the template cannot be instantiated, so callers that must go on need to
  // check the result.
  SubscriptionPopup* OpenPlain(const std::string& name = "Plain") {
    engine::Handle<engine::Object> object = SubscriptionPopup::InstantiateTemplate(name);
    return object ? object->GetComponent<SubscriptionPopup>() : nullptr;
  }
  static int Order(SubscriptionPopup* popup) { return popup->rootCanvas->sortingOrder; }
};

TEST_F(SubscriptionPopupTest, EveryEnabledPopupDrawsAboveTheOnesBefore) {
  WritePopup("Plain", "SubscriptionPopup");
  SubscriptionPopup* first = OpenPlain();
  SubscriptionPopup* second = OpenPlain();
  SubscriptionPopup* third = OpenPlain();
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(Order(first), 200);
  EXPECT_EQ(Order(second), 201);
  EXPECT_EQ(Order(third), 202);
  // A handle turns false once its object is destroyed, whereas the raw pointer third must not be
  // used after the fade.
  engine::Handle<engine::Object> closed = third->objectHandle();
  third->Close();
  Run(0.5f);
  EXPECT_FALSE(closed) << "the fade ends by destroying the popup";
  // Orders are not given back: 202 is free again after the close, yet the next popup gets 203.
  EXPECT_EQ(Order(OpenPlain()), 203);
  first->object().SetActive(false);
  first->object().SetActive(true);
  EXPECT_EQ(Order(first), 204) << "coming back on takes a new order";
}

// The second Close comes 0.2 s into the fade. Were it to start the fade again, the popup would
// still exist at 0.4 s, and were it to report again, closed would be 2.
TEST_F(SubscriptionPopupTest, ASecondCloseDuringTheFadeIsIgnored) {
  WritePopup("Plain", "SubscriptionPopup");
  SubscriptionPopup* popup = OpenPlain();
  int closed = 0;
  popup->OnClosed.Add([&closed] { ++closed; });
  engine::Handle<engine::Object> object = popup->objectHandle();
  popup->Close();
  Run(0.2f);
  // Input is cut off while the popup is still partly visible, so it cannot be tapped during the
  // fade.
  EXPECT_FALSE(popup->rootCanvasGroup->interactable);
  EXPECT_FALSE(popup->rootCanvasGroup->blocksRaycasts);
  const float halfway = popup->rootCanvasGroup->alpha;
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 1.0f);
  popup->Close();
  Run(0.2f);
  EXPECT_FALSE(object);
  Run(0.5f);
  EXPECT_EQ(closed, 1);
}

TEST_F(SubscriptionPopupTest, APopupWithoutItsGroupIsMarkedClosingButStays) {
  // The last argument leaves out the CanvasGroup. With nothing to fade, Close sets IsClosing but
  // never reaches the step that destroys the popup.
  WritePopup("Bare", "SubscriptionPopup", false);
  SubscriptionPopup* popup = OpenPlain("Bare");
  popup->Close();
  Run(1.0f);
  EXPECT_TRUE(popup->IsClosing);
  EXPECT_TRUE(popup->object().activeInHierarchy());
}

TEST_F(SubscriptionPopupTest, ShowSlidesTheHolderUpFromBelowTheScreen) {
  WritePopup("Plain", "SubscriptionPopup");
  SubscriptionPopup* popup = OpenPlain();
  popup->Show();
  // The holder starts 2.1 screen heights down, at -4914 for a height of 2340, and must be there
  // before the first frame so that it does not flash at its resting place.
  EXPECT_FLOAT_EQ(popup->holder->anchoredPosition().y, -2.1f * 2340);
  Run(0.2f);
  EXPECT_GT(popup->holder->anchoredPosition().y, -2.1f * 2340);
  EXPECT_LT(popup->holder->anchoredPosition().y, 0);
  Run(0.2f);
  EXPECT_FLOAT_EQ(popup->holder->anchoredPosition().y, 0);
}

TEST_F(SubscriptionPopupTest, TheLoadingPopupIsMadeOnceAndFadesOutOnce) {
  // The indicator is written as inactive, so finding it active later proves that Open switched it
  // on.
  WritePopup("LoadingPopup", "LoadingPopup", true,
             R"(, "loadingIndicatorController": {"ref": "indicator", "type": "LoadingIndicatorController"})",
             R"(, {"name": "indicator", "id": "indicator", "active": false, "components": [{"type": "CanvasGroup"},
                {"type": "LoadingIndicatorController", "rootCanvasGroup": {"ref": "indicator", "type": "CanvasGroup"}}]})");
  EXPECT_FALSE(LoadingPopup::IsOpened());
  LoadingPopup::Open();
  ASSERT_TRUE(LoadingPopup::IsOpened());
  engine::Handle<LoadingPopup> first = LoadingPopup::Current;
  EXPECT_TRUE(first->loadingIndicatorController->object().activeSelf()) << "the indicator comes on with it";
  Run(0.5f);

  int closed = 0;
  first->OnClosed.Add([&closed] { ++closed; });
  // The fade runs from this call. The second Disable at 0.1 s and the Open at 0.2 s neither
  // restart nor cancel it, so by 0.5 s the popup is off and OnClosed has fired once.
  LoadingPopup::Disable();
  Run(0.1f);
  EXPECT_TRUE(first->loadingIndicatorController->IsDisabling());
  LoadingPopup::Disable();
  Run(0.1f);
  LoadingPopup::Open();
  EXPECT_EQ(LoadingPopup::Current.get(), first.get()) << "Open during the fade keeps the same popup";
  Run(0.3f);
  EXPECT_FALSE(LoadingPopup::IsOpened()) << "the one fade ends by switching it off";
  EXPECT_EQ(closed, 1);

  LoadingPopup::Open();
  EXPECT_TRUE(LoadingPopup::IsOpened());
  EXPECT_EQ(LoadingPopup::Current.get(), first.get());
  // Takes effect without a frame in between, for the popup and its indicator alike.
  LoadingPopup::InstantDisable();
  EXPECT_FALSE(LoadingPopup::IsOpened());
  EXPECT_FALSE(first->loadingIndicatorController->object().activeSelf());

  // Destroying the object has to clear Current, otherwise the Disable below would reach a popup
  // that is gone.
  engine::RemoveImmediate(&first->object());
  EXPECT_FALSE(LoadingPopup::Current);
  LoadingPopup::Disable();  // nothing to switch off
}

TEST_F(SubscriptionPopupTest, TheBlockerIsSwitchedOnAndOffAndForgottenWithItsObject) {
  WritePopup("BlockerPopup", "BlockerPopup");
  // Disable comes before any Open here, so it has to cope with an empty Current.
  BlockerPopup::Disable();
  EXPECT_FALSE(BlockerPopup::IsOpened());
  BlockerPopup::Open();
  engine::Handle<BlockerPopup> blocker = BlockerPopup::Current;
  ASSERT_TRUE(BlockerPopup::IsOpened());
  // Unlike a plain popup's Close, this one only switches the object off, and the next Open brings
  // the same one back.
  blocker->Close();
  EXPECT_FALSE(BlockerPopup::IsOpened());
  EXPECT_TRUE(blocker) << "kept for the next use";
  BlockerPopup::Open();
  EXPECT_EQ(BlockerPopup::Current.get(), blocker.get());
  EXPECT_TRUE(BlockerPopup::IsOpened());
  engine::RemoveImmediate(&blocker->object());
  EXPECT_FALSE(BlockerPopup::Current);
}

TEST_F(SubscriptionPopupTest, PortraitScreensUseThePortraitTwinOfTheImagePopupOnly) {
  for (const char* name : {"SpecialContentImagePopup", "SpecialContentImagePopupPortrait", "BlockerPopup",
                           "LoadingPopup", "WarningHeaderPopup"}) {
    // Both image templates share one component type; the other names are their own type.
    const std::string type = std::string(name).starts_with("SpecialContent") ? "SpecialContentImagePopup" : name;
    WritePopup(name, type);
  }
  struct Case {
    int width, height;
    const char* image;
  };
  // Only a height greater than the width counts as portrait, so the square 1080x1080 screen takes
  // the plain template.
  for (const Case& c : {Case{1080, 1920, "SpecialContentImagePopupPortrait"},
                        Case{1920, 1080, "SpecialContentImagePopup"}, Case{1080, 1080, "SpecialContentImagePopup"}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    SetScreen(c.width, c.height);
    EXPECT_EQ(SpecialContentImagePopup::Open(nullptr)->object().name(), std::string(c.image) + "(Clone)");
    // Open would reuse the popup from the previous screen size, so the handle is emptied to force
    // a new instance whose name can be checked.
    BlockerPopup::Current = {};
    BlockerPopup::Open();
    EXPECT_EQ(BlockerPopup::Current->object().name(), "BlockerPopup(Clone)");
    LoadingPopup::Current = {};
    LoadingPopup::Open();
    EXPECT_EQ(LoadingPopup::Current->object().name(), "LoadingPopup(Clone)");
    EXPECT_EQ(WarningHeaderPopup::Open("x")->object().name(), "WarningHeaderPopup(Clone)");
  }
}

TEST_F(SubscriptionPopupTest, TheWarningBannerDropsBelowTheNotchWaitsAndLeaves) {
  game.Write("game/resources/Popups/WarningHeaderPopup.prefab.json",
             R"({"name": "WarningHeaderPopup", "id": "root", "components": [{"type": "Canvas"},
              {"type": "WarningHeaderPopup", "rootCanvas": {"ref": "root", "type": "Canvas"},
               "holder": {"ref": "holder", "type": "RectTransform"}, "text": {"ref": "label", "type": "Text"},
               "closeAfter": 1}],
              "children": [{"name": "holder", "id": "holder", "components": [{"type": "RectTransform",
                "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 0], "sizeDelta": [0, 200]}],
                "children": [{"name": "label", "id": "label", "components": [{"type": "RectTransform"},
                 {"type": "Text"}]}]}]})");
  engine->resources().ClearCache();
  // With a screen height of 2340 this leaves a strip of 100 at the top, the same size as the
  // offset checked below.
  engine->screen().SetSafeArea(0, 0, 1080, 2240);
  engine::Handle<WarningHeaderPopup> banner = WarningHeaderPopup::Open("No sign-in");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->text->text, "No sign-in");
  Run(0.4f);
  EXPECT_FLOAT_EQ(banner->holder->anchoredPosition().y, -100) << "below the top notch";
  // The banner marks itself as closing as soon as it is in place. With closeAfter at 1 it is still
  // there at 1.3 s in total and gone by 1.8 s.
  EXPECT_TRUE(banner->IsClosing);
  Run(0.9f);
  EXPECT_FLOAT_EQ(banner->holder->anchoredPosition().y, -100) << "it waits closeAfter seconds";
  Run(0.5f);
  EXPECT_FALSE(banner) << "gone up to 300 and destroyed";
}

// Listeners hear about each set, even one that repeats the current value, so they must tolerate
// duplicates. The default of -1 in the reads tells a stored 0 from a missing key.
TEST_F(SubscriptionPopupTest, TheMuteSettingIsStoredAndEverySetIsReported) {
  std::vector<bool> reported;
  SubscriptionUtils::OnSubscriptionMuteSoundsValueChanged.Add([&reported](bool muted) { reported.push_back(muted); });
  EXPECT_FALSE(SubscriptionUtils::SubscriptionSoundsMuted());
  SubscriptionUtils::SetSubscriptionSoundsMuted(true);
  SubscriptionUtils::SetSubscriptionSoundsMuted(true);
  EXPECT_TRUE(SubscriptionUtils::SubscriptionSoundsMuted());
  EXPECT_EQ(Kestrova::SavedData::GetInt("subscription_mute_sounds", -1), 1);
  SubscriptionUtils::SetSubscriptionSoundsMuted(false);
  EXPECT_EQ(Kestrova::SavedData::GetInt("subscription_mute_sounds", -1), 0);
  EXPECT_EQ(reported, (std::vector<bool>{true, true, false}));
}

TEST_F(SubscriptionPopupTest, TheTextGroupShowsTheFirstLayoutFromTheTriggerAspectUp) {
  auto* target = Rect("Group", 0, 0, 10, 10);
  auto* group = target->object().AddComponent<SpecialContentTextGroup>();
  group->targetTransform = target->HandleAs<engine::RectTransform>();
  group->sizeDeltaOne = engine::Object::Create("one", &target->object());
  group->sizeDeltaTwo = engine::Object::Create("two", &target->object());
  struct Case {
    int width, height;
    bool one;
  };
  // The switch lies at a width to height ratio of 1, and the ratio itself belongs to the first
  // layout: 1081/1080 shows one, 1079/1080 shows two.
  for (const Case& c : {Case{1080, 1080, true}, Case{1920, 1080, true}, Case{1080, 1920, false}, Case{1081, 1080, true},
                        Case{1079, 1080, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    SetScreen(c.width, c.height);
    engine->Step(0.02f);
    EXPECT_EQ(group->sizeDeltaOne->activeSelf(), c.one);
    EXPECT_EQ(group->sizeDeltaTwo->activeSelf(), !c.one);
  }
  // Switching the layout off by hand makes a new evaluation visible, since the group would turn it
  // on again.
  group->sizeDeltaTwo->SetActive(false);
  engine->Step(0.02f);
  EXPECT_FALSE(group->sizeDeltaTwo->activeSelf()) << "the same aspect is not looked at again";
  SafeAreaHelper::RaiseScreenOrientationChanged(engine::ScreenOrientation::LandscapeLeft);
  engine->Step(0.02f);
  EXPECT_TRUE(group->sizeDeltaTwo->activeSelf()) << "an orientation change makes it look again";
}

}  // namespace
