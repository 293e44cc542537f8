#pragma once

#include <typeinfo>

#include "engine/handle.h"
#include "framework/play_obj.h"
#include "framework/template.h"
#include "framework/template_kind.h"

namespace Vantor {

// The movie theater: the play button asks for a rewarded video at the movie-theater ad location; a
// completed video pays `rewardSize` coins with a cheer, and the button can be used again. The scene's
// soundtracks pause while the video shows. The scene has no end of its own: the player leaves it
// through the base's buttons. Leaving it (this exact class) shows no interstitial, and the get-coins
// popup is not opened in it.
class Template39 : public Template, public TemplateKind {
  ENGINE_CLASS(Template39, Template)

 public:
  static constexpr int STAT_SHOWING_AD = 100;
  static constexpr const char* kNoVideoLog = "Can't Display Rewarded Video Ad";

  // Run time.
  engine::Handle<PlayObj> btnPlay;
  const int rewardSize = 200;

  static void Describe(engine::ComponentBuilder<Template39>& d) { d.Method("TryShowVideo", &Template39::TryShowVideo); }

  bool ShowsNoAdOnLeaving() const override { return typeid(*this) == typeid(Template39); }
  bool KeepsGetCoinsPopupClosed() const override { return true; }

  // The play button's click: a video, only while the button is ready (not while one shows).
  void TryShowVideo();
  // Asks for the video; with one showing, the soundtracks pause. Without, the log line and the warning.
  void ShowVideo();
  // True when the orchestrator started a video (the state is then STAT_SHOWING_AD); otherwise the
  // scene's warning popup shows its warning and the state is STAT_ENABLED.
  bool ShowAd();
  // The coins with a cheer, the soundtracks again, the template's click effect; the button is ready.
  void GiveReward();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void PauseSoundtracks(bool pause);
};

}  // namespace Vantor
