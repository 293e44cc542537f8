/*
 * Puts a sum question in front of one lock's action. Show remembers the lock, restarts the pop-in,
 * activates the children and draws a question. A pressed button's text is compared with the sum,
 * and the outcome, like closing, fires one event of the remembered lock and then hides the
 * children. Locks find the gate through the static handle, and OnFrame eases the scale toward 1
 * without checking whether the gate is showing.
 */
#include "core/parental_gate.h"

#include <algorithm>

#include "core/parental_gate_button_lock.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random_source.h"
#include "engine/time.h"

ENGINE_REGISTER_COMPONENT(ParentalGate);

engine::Handle<ParentalGate> ParentalGate::instance;

void ParentalGate::OnCreate() { instance = HandleAs<ParentalGate>(); }

void ParentalGate::OnFirstFrame() { Hide(); }

void ParentalGate::OnRemoved() {
  // A newer gate may have taken over the handle by now, and removing the old one must not clear
  // it.
  if (instance.get() == this) instance.reset();
}

void ParentalGate::Show(ParentalGateButtonLock* _lockObj) {
  if (!_lockObj) {
    engine::Engine::Current().log().Error("ParentalGate.Show - no lock given; the gate stays closed");
    return;
  }
  lockObj = _lockObj->HandleAs<ParentalGateButtonLock>();
  // With the gate switched off, the lock's action goes ahead at once as if the question had been
  // answered.
  if (!parentalGateOn) {
    CorrectAnswer();
    return;
  }
  ResetScale();
  if (auto* children = childrenObj.get()) children->SetActive(true);
  GenerateQuestion();
}

int ParentalGate::DrawAddend() {
  if (draw_) return draw_(min, max);
  return engine::Engine::Current().random().Range(min, max);
}

// Wrong answers are drawn as two addends, like the right one, so they stay among the sums that
// DistinctSums counts.
int ParentalGate::DrawSum() {
  const int a = DrawAddend();
  const int b = DrawAddend();
  return a + b;
}

void ParentalGate::GenerateQuestion() {
  val1 = DrawAddend();
  val2 = DrawAddend();
  result = val1 + val2;
  if (auto* question = questionObj.get()) {
    question->SetText(questionText + " " + std::to_string(val1) + " + " + std::to_string(val2) + " = ?");
  }
  AssignAnswerValues();
}

// With min 1 and max 9 the addends run from 1 to 8 and the sums from 2 to 16, which is 2 * 8 - 1 =
// 15. An empty or reversed range counts as one sum.
int ParentalGate::DistinctSums() const { return max > min ? 2 * (max - min) - 1 : 1; }

void ParentalGate::GenerateAnswerValues() {
  answers = {result};
  // One button is kept for the right sum. Without buttons this is -1 and the loop below adds
  // nothing.
  int wrong = static_cast<int>(answersObj.size()) - 1;
  const int available = DistinctSums() - 1;
  // Without this cap GetWrongInt would loop forever once every possible sum is in the list.
  if (wrong > available) {
    engine::Engine::Current().log().Error(
        "ParentalGate.GenerateAnswerValues - scene data error: " + std::to_string(answersObj.size()) +
        " answer buttons but only " + std::to_string(DistinctSums()) + " different sums from " + std::to_string(min) +
        " to " + std::to_string(max) + " (excluded); the extra buttons are hidden");
    wrong = available;
  }
  for (int i = 0; i < wrong; ++i) answers.push_back(GetWrongInt());
  // The right sum was put in first; sorting stops its place from giving it away.
  std::sort(answers.begin(), answers.end());
}

int ParentalGate::GetWrongInt() {
  // Ends: callers ask for no more wrong sums than the range has.
  for (;;) {
    const int sum = DrawSum();
    if (sum != result && std::find(answers.begin(), answers.end(), sum) == answers.end()) return sum;
  }
}

engine::Text* ParentalGate::TextOf(engine::Button& button) {
  return button.object().GetComponentInChildren<engine::Text>(true);
}

void ParentalGate::AssignAnswerValues() {
  GenerateAnswerValues();
  for (std::size_t i = 0; i < answersObj.size(); ++i) {
    engine::Button* button = answersObj[i].get();
    if (!button) continue;
    // Only the buttons without a number are hidden, and only for this question.
    const bool hasAnswer = i < answers.size();
    if (button->object().activeSelf() != hasAnswer) button->object().SetActive(hasAnswer);
    if (hasAnswer) {
      if (auto* text = TextOf(*button)) text->SetText(std::to_string(answers[i]));
    }
  }
}

void ParentalGate::SubmitAnswer(engine::Button& _btn) {
  engine::Text* text = TextOf(_btn);
  // The label itself is the answer, so a button without a text counts as wrong.
  if (text && text->text == std::to_string(result)) {
    CorrectAnswer();
  } else {
    WrongAnswer();
  }
}

void ParentalGate::SubmitAnswerAt(int index) {
  if (index < 0 || index >= static_cast<int>(answersObj.size()) || !answersObj[static_cast<std::size_t>(index)]) {
    engine::Engine::Current().log().Error("ParentalGate.SubmitAnswer - no answer button " + std::to_string(index));
    return;
  }
  SubmitAnswer(*answersObj[static_cast<std::size_t>(index)]);
}

void ParentalGate::Fire(engine::SceneEvent ParentalGateButtonLock::*event) {
  // The lock may be gone by the time an answer comes; then no event fires and the caller still
  // hides the gate.
  if (auto* lock = lockObj.get()) (lock->*event).Invoke();
}

void ParentalGate::CorrectAnswer() {
  Fire(&ParentalGateButtonLock::onCorrectAnswer);
  Hide();
}

void ParentalGate::WrongAnswer() {
  Fire(&ParentalGateButtonLock::onWrongAnswer);
  Hide();
}

void ParentalGate::Close() {
  Fire(&ParentalGateButtonLock::onClose);
  Hide();
}

// Switches off the children only. The lock, the answers and the scale keep their values until the
// next Show.
void ParentalGate::Hide() {
  if (auto* children = childrenObj.get()) children->SetActive(false);
}

void ParentalGate::ResetScale() {
  // The velocity starts over too: every pop-in takes the same course, whatever came before.
  scale = 0;
  velocity = 0;
  // Written at once, so the children do not come up at the old size before the next OnFrame.
  transform().SetLocalScale(engine::Vector3(0, 0, 0));
}

void ParentalGate::OnFrame() {
  // Critically damped smoothing toward 1 in unscaled time, so it also runs while the game is paused.
  const float dt = engine::Engine::Current().time().unscaledDeltaTime;
  // The floor keeps the division below finite when scene data sets a smoothTime of zero or less.
  const float s = std::max(smoothTime, 0.0001f);
  const float w = 2.0f / s;
  const float x = w * dt;
  // Approximates exp(-x). With smoothTime 0.1 and a frame of 0.05 s, w is 20, x is 1 and e is 1 /
  // 2.715, about 0.368. From scale 0 at rest, c and t are both -1, so the next scale is 1 - 2 *
  // 0.368, about 0.26.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float c = scale - 1.0f;
  const float t = (velocity + w * c) * dt;
  velocity = (velocity - w * t) * e;
  float next = 1.0f + (c + t) * e;
  // A step that crosses 1 is stopped exactly there with no speed left, so the gate does not swing
  // around its full size.
  if ((scale < 1.0f && next > 1.0f) || (scale > 1.0f && next < 1.0f)) {
    next = 1.0f;
    velocity = 0;
  }
  scale = next;
  transform().SetLocalScale(engine::Vector3(scale, scale, scale));
}
