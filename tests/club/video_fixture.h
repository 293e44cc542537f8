/*
 * Builds the data files and helpers on which the tests of the club's video players stand. SetUp
 * writes the templates as JSON, joined from shared pieces so that both players get the same
 * controls, and then empties the resource cache. NewInline turns the inline template into live
 * objects, and PlayingInline goes on to start it with a tap. Tests then reach the parts through
 * the controller's fields and read the analytics events in the order they were raised.
 */
#pragma once

#include <string>
#include <vector>

#include "club/catalogue/fullscreen_video_popup.h"
#include "club/catalogue/progress_bar_view.h"
#include "club/catalogue/video_actions_controller.h"
#include "club/catalogue/video_controls_bar.h"
#include "club/config/subscription_firebase_analytics.h"
#include "club/config/subscription_localization_manager.h"
#include "club/ui/toggle_sprite.h"
#include "club_popup_fixture.h"
#include "engine/prefab.h"
#include "engine/render/render_texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"

// The club's two video players as small templates of the test's own: the full-screen popup
// ("Popups/FullscreenVideoPopup") and the club screen's inline video ("InlineVideo": a canvas with a
// scroll view whose content, `kContentHeight` high, holds a block at y `kBlockY` that holds the
// video group). Both carry the same controls; the club's analytics events are collected in
// `tracked`.
class VideoTest : public ClubPopupTest {
 protected:
  using Popup = Kestrova::Subscription::Catalogue::FullscreenVideoPopup;
  using Inline = Kestrova::Subscription::Catalogue::VideoActionsController;
  using Bar = Kestrova::Subscription::Catalogue::VideoControlsBar;
  using Progress = Kestrova::Subscription::Catalogue::ProgressBarView;
  using Analytics = Kestrova::Subscription::Config::SubscriptionFirebaseAnalytics;
  using Texts = Kestrova::Subscription::Config::SubscriptionLocalizationManager;

  // Goes into the template through std::to_string, as 5000.000000, which is a valid JSON number.
  static constexpr float kContentHeight = 5000;
  // Negative because the block is anchored to the content's top and y grows upwards.
  static constexpr float kBlockY = -1800;
  // 10 frames a second, 64 × 32 pixels.
  static constexpr const char* kTenSeconds = "test:length=10;width=64;height=32;frameRate=10";

  void SetUp() override {
    ClubPopupTest::SetUp();
    // Supplies the one default text that the tests compare with, the message of the warning popup.
    game.Write("game/resources/SubscriptionLocalizationSettings.asset.json",
               R"({"class": "SubscriptionLocalizationSettings", "fields": {"default_translations":
                  {"failed_loading_video": "No video"}}})");
    // The listener writes into this fixture's own list. Nothing here empties the list between the
    // cases of a test; a test that counts per case does so itself.
    Analytics::TrackedEvent.Add([this](const std::string& event) { tracked.push_back(event); });
    WritePopup("WarningHeaderPopup", "WarningHeaderPopup", true, R"(, "text": {"ref": "label", "type": "Text"})",
               R"(, {"name": "label", "id": "label", "components": [{"type": "RectTransform"}, {"type": "Text"}]})");
    // Writes the same content under both names, with and without "Portrait", so it makes no
    // difference which of the two is loaded. The loading indicator starts inactive. The comma
    // before Controls() is needed, since that text begins with an object and brings no separator
    // of its own.
    for (const char* suffix : {"", "Portrait"})
      WritePopup(std::string("FullscreenVideoPopup") + suffix, "FullscreenVideoPopup", true, ", " + Fields() + R"(,
        "videoPlayer": {"ref": "player", "type": "VideoPlayer"},
        "videoRawImageFitter": {"ref": "raw", "type": "AspectRatioFitter"},
        "loadingIndicatorController": {"ref": "loading", "type": "LoadingIndicatorController"})",
                 R"(, {"name": "player", "id": "player", "components": [{"type": "VideoPlayer"}]},
        {"name": "raw", "id": "raw", "components": [{"type": "RectTransform"}, {"type": "RawImage"},
          {"type": "AspectRatioFitter"}]},
        {"name": "loading", "id": "loading", "active": false, "components": [{"type": "RectTransform"},
          {"type": "CanvasGroup"}, {"type": "LoadingIndicatorController",
           "rootCanvasGroup": {"ref": "loading", "type": "CanvasGroup"}}]}, )" +
                     Controls());
    // A ref starts at an "id" and may go on by child name: "group/player" is the child "player" of
    // the object with id "group". The content is anchored and pivoted at the top of the scroll
    // view, so its y is 0 at the top and grows as the view scrolls down. Scrolling sideways is
    // off. The numbers and the video address are spliced in from the constants above, so tests can
    // reckon with the same values.
    game.Write("game/resources/InlineVideo.prefab.json", R"({"name": "InlineVideo", "id": "screen",
        "components": [{"type": "Canvas"}, {"type": "VideoActionsController", )" +
                                                             Fields() + R"(,
          "rootCanvas": {"ref": "screen", "type": "Canvas"},
          "rootScrollRect": {"ref": "scroll", "type": "ScrollRect"},
          "groupRootRT": {"ref": "group", "type": "RectTransform"},
          "videoPlayer": {"ref": "group/player", "type": "VideoPlayer"},
          "thumbnail": {"ref": "group/thumb", "type": "Image"}}],
        "children": [{"name": "scroll", "id": "scroll", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "ScrollRect", "horizontal": false,
          "content": {"ref": "content", "type": "RectTransform"}}],
          "children": [{"name": "content", "id": "content", "components": [{"type": "RectTransform",
            "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, )" +
                                                             std::to_string(kContentHeight) + R"(]}],
            "children": [{"name": "block", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1],
              "anchorMax": [0.5, 1], "anchoredPosition": [0, )" +
                                                             std::to_string(kBlockY) + R"(], "sizeDelta": [800, 900]}],
              "children": [{"name": "group", "id": "group", "components": [{"type": "RectTransform",
                "anchoredPosition": [0, 100], "sizeDelta": [800, 300]}],
                "children": [{"name": "player", "components": [{"type": "VideoPlayer", "url": ")" +
                                                             kTenSeconds + R"("}]},
                  {"name": "raw", "id": "raw", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]},
                  {"name": "thumb", "components": [{"type": "RectTransform"}, {"type": "Image"}]}, )" +
                                                             Controls() + "]}]}]}]}]}");
    // Comes last, after the files are written, so that later loads read them from disk.
    engine->resources().ClearCache();
  }

  // Creates a fresh video with each call and steps no frame. It gets no parent, as the template
  // brings its own canvas. The pointer returned does not own the video and is invalid once the
  // object has been removed.
  Inline* NewInline() {
    auto prefab = engine->resources().Load<engine::Prefab>("InlineVideo");
    engine::Handle<engine::Object> object = engine::Instantiate(*prefab);
    return object->GetComponent<Inline>();
  }

  // The inline video playing from a tap on its picture while its bar shows.
  Inline* PlayingInline() {
    // The frame before the tap lets the video settle with its bar showing; with the bar hidden a
    // tap would just show it and play nothing. The tap also records a "clicked_video" event. The
    // caller gets the video after three frames, 0.3 s in total, still muted.
    Inline* video = NewInline();
    Frames(1, 0.1f);
    video->OnClickableAreaClicked();
    Frames(2, 0.1f);
    return video;
  }

  // Expects the popup's player to be set, as its template does; there is no null check.
  static engine::VideoPlayer& Player(Popup& popup) { return *popup.videoPlayer; }
  static engine::VideoPlayer& Player(Inline& video) { return *video.videoPlayer; }
  // Reads the pause of the game's audio listener, which is separate from whether a video is
  // playing.
  bool GamePaused() const { return engine->audioListener().pause; }

  // Holds the events in the order they were raised, those of taps as well as those of watched
  // fractions.
  std::vector<std::string> tracked;

 private:
  // The fields both players' controls take.
  static std::string Fields() {
    // Returns the fields with no comma at either end, so the caller adds its own. Each id named
    // here must exist in the template that uses it: "raw" is written by each template, the rest
    // come from Controls().
    return R"("videoRawImage": {"ref": "raw", "type": "RawImage"},
        "timeText": {"ref": "time", "type": "Text"},
        "playButtonToggleSprite": {"ref": "play", "type": "ToggleSprite"},
        "soundButtonToggleSprite": {"ref": "sound", "type": "ToggleSprite"},
        "fullscreenButtonToggleSprite": {"ref": "fullscreen", "type": "ToggleSprite"},
        "centerPlayButtonToggleSprite": {"ref": "centre", "type": "ToggleSprite"},
        "progressBarView": {"ref": "progress", "type": "ProgressBarView"},
        "videoControlsBar": {"ref": "bar", "type": "VideoControlsBar"})";
  }
  // The name serves as object name, as id and as the target of the image reference, so it must be
  // unique within a template.
  static std::string Face(const std::string& name) {
    return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "components": [{"type": "RectTransform"},
        {"type": "Image"}, {"type": "ToggleSprite", "image": {"ref": ")" +
           name + R"(", "type": "Image"}}]})";
  }
  // Returns two sibling objects, the centre button and the bar, without the brackets of a list.
  // The centre button stands outside the bar, so the bar's canvas group does not fade it. The
  // progress background is 200 wide; its fill hangs on the left edge with a width of 0, so it
  // starts empty and grows to the right.
  static std::string Controls() {
    return Face("centre") +
           R"(, {"name": "bar", "id": "bar", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
        {"type": "VideoControlsBar", "canvasGroup": {"ref": "bar", "type": "CanvasGroup"}}],
        "children": [)" +
           Face("play") + ", " + Face("sound") + ", " + Face("fullscreen") +
           R"(, {"name": "time", "id": "time", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "progress", "id": "progress", "components": [{"type": "RectTransform", "sizeDelta": [200, 10]}, {"type": "Image"},
            {"type": "ProgressBarView", "backgroundImage": {"ref": "progress", "type": "Image"},
             "fillImage": {"ref": "fill", "type": "Image"}}],
           "children": [{"name": "fill", "id": "fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
             "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]}, {"type": "Image"}]}]}]})";
  }
};
