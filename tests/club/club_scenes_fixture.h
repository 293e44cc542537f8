/*
 * Writes the club's popups, loading panel and screens as JSON templates and scenes, then offers
 * helpers to tap them and to ask which scene is loaded. WriteClubScenes needs the game folder and
 * engine of Base, so it is called after the SetUp of Base and before anything opens a club scene.
 * The button positions are shared by the JSON and by Tap, which keeps the layout and the taps in
 * step. Frames go through the virtual StepFrame, so a derived fixture decides how time passes.
 */
#pragma once

#include <string>

#include "club/screens/blocker_popup.h"
#include "club/screens/loading_popup.h"
#include "club/screens/subscription_loading_controller.h"
#include "club/screens/subscription_manager.h"
#include "club/screens/subscription_parental_gate_screen.h"
#include "club/screens/subscription_sign_in_screen.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/ui/image.h"

// The club's scenes and templates as small data files of the test's own, over any engine fixture:
// the blocker and loading popups, the banner, the loading panel (its close button at (100, 100) and
// its retry button at (500, 100) on the screen, 100 pixels square), the club screen, the parental
// gate and the sign-in screen, each in both orientations, over a base scene "Game".
template <class Base>
class WithClubScenes : public Base {
 protected:
  using Controller = Kestrova::Subscription::SubscriptionLoadingController;
  using Scenes = Kestrova::Subscription::SubscriptionManager::SubscriptionManager;
  using Gate = Kestrova::Subscription::ParentalGateAge::SubscriptionParentalGateScreen;
  using SignInScreen = Kestrova::Subscription::SubscriptionManager::SubscriptionSignInScreen;
  using State = Controller::LoadingPanelState;

  // Distances in pixels from the lower left corner of the screen. Square writes them into the
  // loading panel and a test passes the same constant to Tap, so moving a button here moves both.
  static constexpr float kClose[2] = {100, 100};
  static constexpr float kRetry[2] = {500, 100};

  // The `this->` before members of Base is required throughout: Base is a template parameter, and
  // the compiler does not look into it for unqualified names.
  void WriteClubScenes() {
    Template("Popups/BlockerPopup",
             R"({"name": "BlockerPopup", "components": [{"type": "Canvas"}, {"type": "BlockerPopup"}]})");
    Template("Popups/LoadingPopup",
             R"({"name": "LoadingPopup", "components": [{"type": "Canvas"}, {"type": "LoadingPopup"}]})");
    // A "ref" starts with an "id" and may go on with child names. The label has no id of its own
    // and is reached as "holder/label".
    Template("Popups/WarningHeaderPopup",
             R"({"name": "WarningHeaderPopup", "components": [{"type": "Canvas"},
                {"type": "WarningHeaderPopup", "holder": {"ref": "holder", "type": "RectTransform"},
                 "text": {"ref": "holder/label", "type": "Text"}}],
                "children": [{"name": "holder", "id": "holder", "components": [{"type": "RectTransform"}],
                  "children": [{"name": "label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})");
    // Overlay, background, loading and retry start inactive. The close button hangs directly under
    // the background, so it does not depend on whether the loading or the retry part is active.
    // Background and retry stretch over their parents with no margin, which keeps their lower left
    // corner on the screen's; without that the buttons would not lie where Tap presses.
    Template("SubscriptionLoadingPanel", R"({"name": "SubscriptionLoadingPanel", "components": [{"type": "Canvas"},
        {"type": "SubscriptionLoadingController", "background": {"ref": "background"},
         "overlay": {"ref": "overlay", "type": "Image"}, "loading_panel": {"ref": "loading"},
         "retry_panel": {"ref": "retry"}, "close_button": {"ref": "close", "type": "RectTransform"},
         "retry_button": {"ref": "retry/button", "type": "RectTransform"}, "loading_arrow": {"ref": "loading/arrow"}}],
       "children": [
        {"name": "overlay", "id": "overlay", "active": false, "components": [{"type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": [0, 0, 0, 0]}]},
        {"name": "background", "id": "background", "active": false, "components": [{"type": "RectTransform",
          "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
          {"name": "close", "id": "close", "components": [)" +
                                             Square(kClose) + R"(]},
          {"name": "loading", "id": "loading", "active": false, "components": [{"type": "RectTransform"}],
           "children": [{"name": "arrow", "components": [{"type": "RectTransform"}]}]},
          {"name": "retry", "id": "retry", "active": false, "components": [{"type": "RectTransform", "anchorMin": [0, 0],
           "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [{"name": "button", "components": [)" +
                                             Square(kRetry) + R"(]}]}]}]})");
    // Both orientations get the same content under different names, so a test behaves alike
    // whichever variant is opened.
    for (const char* suffix : {"", "_Portrait"}) {
      const std::string s = suffix;
      // The sign-in group sits below the content that rootRectTransform refers to, and tests find
      // it by its component type.
      this->WriteScene("Subscription_Screen" + s, R"([{"name": "Club", "components": [{"type": "Canvas"},
          {"type": "SubscriptionManager", "rootRectTransform": {"ref": "content", "type": "RectTransform"}}],
          "children": [{"name": "content", "id": "content", "components": [{"type": "RectTransform"},
            {"type": "SubscriptionScreenRoot"}], "children": [{"name": "sign_in_group", "components": [{"type": "SignInGroup"}]}]}]}])");
      // Builds the four digit cells of the gate, one for each digit of a year such as 2006. For i
      // = 1 the text begins with a comma, the cell gets the id "cell1", and its view refers to
      // "cell1/dot" and "cell1/digit". The string is declared inside the outer loop so that the
      // second orientation does not receive eight cells.
      std::string cells;
      for (int i = 0; i < 4; ++i)
        cells += std::string(i ? ", " : "") + R"({"name": "cell)" + std::to_string(i) + R"(", "id": "cell)" +
                 std::to_string(i) +
                 R"(", "components": [{"type": "RectTransform"}, {"type": "ParentalGateInputDisplayView",
                  "dot": {"ref": "cell)" +
                 std::to_string(i) + R"(/dot", "type": "Image"}, "text": {"ref": "cell)" + std::to_string(i) +
                 R"(/digit", "type": "Text"}}], "children": [{"name": "dot", "components":
                  [{"type": "RectTransform"}, {"type": "Image"}]}, {"name": "digit", "components": [{"type": "RectTransform"},
                  {"type": "Text"}]}]})";
      // The views are listed from cell0 to cell3, so the ids and the count must match the loop
      // above. The scene has no number buttons; digits are entered by calling NumberButtonClicked
      // on the gate.
      this->WriteScene("Parental_Gate_Screen" + s, R"([{"name": "Gate", "id": "gate", "components": [{"type": "Canvas"},
          {"type": "CanvasGroup"}, {"type": "SubscriptionParentalGateScreen", "rootCanvas": {"ref": "gate", "type": "Canvas"},
           "allAreaCanvasGroup": {"ref": "gate", "type": "CanvasGroup"},
           "popupRectTransform": {"ref": "panel", "type": "RectTransform"},
           "inputDisplayController": {"ref": "display", "type": "ParentalGateInputDisplayController"}}],
          "children": [{"name": "panel", "id": "panel", "components": [{"type": "RectTransform"}], "children": [
            {"name": "display", "id": "display", "components": [{"type": "RectTransform"},
             {"type": "ParentalGateInputDisplayController", "views": [{"ref": "cell0", "type": "ParentalGateInputDisplayView"},
              {"ref": "cell1", "type": "ParentalGateInputDisplayView"}, {"ref": "cell2", "type": "ParentalGateInputDisplayView"},
              {"ref": "cell3", "type": "ParentalGateInputDisplayView"}]}], "children": [)" +
                                                       cells + R"(]}]}]}])");
      // The toggle and the button reach the screen by method name, as text: renaming
      // OnPrivacyAndTermsToggleValueChanged or SignIn in C++ means renaming it here as well. The
      // toggle starts off, so a test has to accept the terms before it signs in.
      this->WriteScene("Signin_Screen" + s, R"([{"name": "SignIn", "id": "screen", "components": [{"type": "Canvas"},
          {"type": "CanvasGroup"}, {"type": "SubscriptionSignInScreen", "rootCanvas": {"ref": "screen", "type": "Canvas"},
           "allAreaCanvasGroup": {"ref": "screen", "type": "CanvasGroup"},
           "popupRectTransform": {"ref": "panel", "type": "RectTransform"},
           "privacyAndTermsToggle": {"ref": "toggle", "type": "Toggle"},
           "signInButtons": [{"ref": "google", "type": "SignInButtonView"}]}],
          "children": [{"name": "panel", "id": "panel", "components": [{"type": "RectTransform"}], "children": [
            {"name": "toggle", "id": "toggle", "components": [{"type": "RectTransform"}, {"type": "Image"},
             {"type": "Toggle", "isOn": false, "onValueChanged": [{"target": {"ref": "screen"},
              "method": "OnPrivacyAndTermsToggleValueChanged"}]}]},
            {"name": "google", "id": "google", "components": [{"type": "RectTransform"}, {"type": "Image"},
             {"type": "Button", "onClick": [{"target": {"ref": "screen"}, "method": "SignIn"}]},
             {"type": "SignInButtonView", "button": {"ref": "google", "type": "Button"}}]}]}]}])");
    }
  }

  // A press and release of the primary pointer at a screen point, one frame each.
  void Tap(const float (&at)[2]) {
    // The press needs a frame of its own. If the release were set straight away, it would
    // overwrite the press before a frame had seen it.
    this->engine->input().SetPointer(0, at[0], at[1], true);
    StepFrame();
    this->engine->input().SetPointer(0, at[0], at[1], false);
    StepFrame();
  }
  // A quarter of a second of game time per frame, so a Tap takes half a second. It is virtual for
  // fixtures that wait on real sockets: ClubRoadTest also sleeps a millisecond per frame to give
  // the server threads time to answer.
  virtual void StepFrame() { this->engine->Step(0.25f); }

  // The portrait variants are scenes of their own, so their names must be given with "_Portrait".
  bool Loaded(const std::string& scene) const { return this->engine->scenes().GetSceneByName(scene) != nullptr; }

 private:
  // Clearing the cache after the write makes the next load read this text even if a template of
  // the same name was loaded before.
  void Template(const std::string& name, const std::string& json) {
    this->game.Write("game/resources/" + name + ".prefab.json", json);
    this->engine->resources().ClearCache();
  }
  // Gives a complete RectTransform component for a "components" list. Both anchors at (0, 0) pin
  // it to the parent's lower left corner, so anchoredPosition is the plain offset from there.
  // std::to_string writes 100 as 100.000000, which is a valid JSON number as long as the C locale
  // uses a decimal point.
  static std::string Square(const float (&at)[2]) {
    return R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [)" +
           std::to_string(at[0]) + ", " + std::to_string(at[1]) + "]}";
  }
};
