/*
 * Turns the value set from outside into a filled image and a percent text, one step per frame, and
 * reports completion in the step after the value reaches 1.
 */
#include "framework/progress_bar.h"

#include <string>

#include "engine/component_registry.h"
#include "engine/object.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(ProgressBar);

void ProgressBar::OnCreate() {
  FindParts();
  m_value = 0;
  m_isDone = false;
}

// Also on first use: the loader may step the bar before the bar's own creation hook has run.
void ProgressBar::FindParts() {
  if (m_partsFound) return;
  m_partsFound = true;
  if (auto* image = object().GetComponent<engine::Image>()) m_fillImage = image->HandleAs<engine::Image>();
  if (auto* text = object().GetComponent<engine::Text>()) m_fillText = text->HandleAs<engine::Text>();
}

void ProgressBar::Step() {
  FindParts();
  if (m_isDone) {
    OnDoneEvent.Invoke();
    // m_isDone stays true, so later frames come back into this branch; emptying the events keeps
    // handlers from being called twice.
    OnDoneEvent.Clear();
    OnChangeEvent.Clear();
    return;
  }
  const int percent = static_cast<int>(m_value * 100);
  OnChangeEvent.Invoke(static_cast<float>(percent));
  if (auto* image = m_fillImage.get()) image->fillAmount = m_value;
  if (auto* text = m_fillText.get()) text->SetText(m_value > 1 ? " Done!" : std::to_string(percent) + "%");
  // Set after drawing, so the full bar is shown before the done event.
  m_isDone = m_value >= 1;
}

}  // namespace Vantor
