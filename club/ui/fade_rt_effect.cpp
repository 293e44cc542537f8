/*
 * Fades a graphic's colour with two chained tweens: one of zero length that applies the starting
 * colour, then the timed fade that its completion starts. animationID holds the id of the current
 * step, so that Cancel can stop the effect in either one. The callbacks reach the graphic and this
 * component through handles, since either may be gone when a tween fires.
 */
#include "club/ui/fade_rt_effect.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(FadeRTEffect);

void FadeRTEffect::Describe(engine::ComponentBuilder<FadeRTEffect>& d) {
  d.Field("objectToFade", &FadeRTEffect::objectToFade)
      .Field("initialDelay", &FadeRTEffect::initialDelay)
      .Field("overTime", &FadeRTEffect::overTime)
      .Field("fadeCurve", &FadeRTEffect::fadeCurve)
      .Field("startingColor", &FadeRTEffect::startingColor)
      .Field("endingColor", &FadeRTEffect::endingColor)
      .Method("PerformFade", static_cast<void (FadeRTEffect::*)()>(&FadeRTEffect::PerformFade))
      .Method("Cancel", &FadeRTEffect::Cancel);
}

void FadeRTEffect::Cancel() {
  engine::TweenModule::Cancel(animationID);
  animationID = -1;
}

void FadeRTEffect::PerformFade() { PerformFade(startingColor, endingColor, overTime, initialDelay); }

void FadeRTEffect::PerformFade(const engine::Color& starting, const engine::Color& ending, float time, float delay) {
  // Stops an earlier fade first, so that two tweens never write the colour at once; this happens
  // even if no graphic is found below.
  Cancel();
  engine::RectTransform* rect = objectToFade.get();
  engine::Graphic* graphic = rect ? rect->GetComponent<engine::Graphic>() : nullptr;
  if (!graphic) return;
  engine::Handle<engine::Graphic> target = graphic->HandleAs<engine::Graphic>();
  auto get = [target] { return target ? target->color : engine::Color(); };
  auto set = [target](engine::Color c) {
    if (target) target->color = c;
  };
  // A zero-length step sets the starting colour; the fade itself begins when it completes.
  animationID = engine::TweenModule::Colour(graphic->object(), get, set, starting, 0)
                    .OnComplete([this, self = HandleAs<FadeRTEffect>(), target, get, set, ending, time, delay] {
                      engine::Graphic* g = target.get();
                      // Checked before any member is used, because the captured this is valid only
                      // while the handle is.
                      if (!self || !g) return;
                      // The delay counts from here, with the starting colour already showing: at
                      // the default 0.25 and 0.5 seconds the fade ends 0.75 seconds after this
                      // point.
                      engine::Tween& fade =
                          engine::TweenModule::Colour(g->object(), get, set, ending, time)
                              .SetDelay(delay)
                              .OnUpdate([target](float) {
                                if (target) engine::LayoutRebuilder::MarkLayoutForRebuild(target->rectTransform());
                              });
                      // A curve without keys leaves the tween's own default easing in place.
                      if (fadeCurve.length() > 0) fade.SetEase(fadeCurve);
                      animationID = fade.id();
                    })
                    .id();
}

}  // namespace Kestrova::Subscription::UI
