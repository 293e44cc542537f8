#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class ParentalGateButtonLock;

// The arithmetic parental gate: an addition question and a row of answer buttons; only the right
// sum lets the gated action through. Each showing draws a new question and pops the gate in from
// scale 0; any answer or closing fires exactly one event of the lock and hides the gate.
// Scene data wires it: a gated button calls its lock's ShowParentalGate, answer button i calls
// SubmitAnswer with i, the close button calls Close.
class ParentalGate : public engine::Component {
  ENGINE_CLASS(ParentalGate, engine::Component)

 public:
  static engine::Handle<ParentalGate> instance;

  bool parentalGateOn = true;
  std::string questionText = "What is";
  engine::Handle<engine::Text> questionObj;
  engine::Handle<engine::Object> childrenObj;
  std::vector<engine::Handle<engine::Button>> answersObj;
  engine::Handle<ParentalGateButtonLock> lockObj;
  std::vector<int> answers;
  int min = 1;  // included
  int max = 9;  // excluded
  int val1 = 0;
  int val2 = 0;
  int result = 0;
  float scale = 0;
  float velocity = 0;
  float smoothTime = 0.1f;

  static void Describe(engine::ComponentBuilder<ParentalGate>& d) {
    d.Field("parentalGateOn", &ParentalGate::parentalGateOn)
        .Field("questionText", &ParentalGate::questionText)
        .Field("questionObj", &ParentalGate::questionObj)
        .Field("childrenObj", &ParentalGate::childrenObj)
        .Field("answersObj", &ParentalGate::answersObj)
        .Field("min", &ParentalGate::min)
        .Field("max", &ParentalGate::max)
        .Field("smoothTime", &ParentalGate::smoothTime)
        .Method("SubmitAnswer", &ParentalGate::SubmitAnswerAt)
        .Method("Close", &ParentalGate::Close)
        .Method("Hide", &ParentalGate::Hide);
  }

  // Opens the gate for the lock's action; without a lock an error is logged and nothing happens.
  void Show(ParentalGateButtonLock* _lockObj);
  // The answer on the pressed button's text, compared with the sum as exact decimal text.
  void SubmitAnswer(engine::Button& _btn);
  // The same for the answer button at `index` of answersObj (scene data).
  void SubmitAnswerAt(int index);
  void Close();
  void Hide();
  void CorrectAnswer();
  void WrongAnswer();

  void GenerateQuestion();
  void AssignAnswerValues();
  void GenerateAnswerValues();
  int GetWrongInt();
  void ResetScale();
  // How many different sums two addends of [min, max) make.
  int DistinctSums() const;

  // Every number the gate draws: uniform in [min, max) (max excluded). By default the engine's
  // random source; a test scripts the sequence here. None restores the default.
  using Draw = std::function<int(int min, int max)>;
  void SetDraw(Draw draw) { draw_ = std::move(draw); }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnRemoved() override;

 private:
  int DrawAddend();
  int DrawSum();
  void Fire(engine::SceneEvent ParentalGateButtonLock::*event);
  static engine::Text* TextOf(engine::Button& button);

  Draw draw_;
};
