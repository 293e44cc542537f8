/*
 * Drives the parental gate from the lock that asks for it to the event that reports the outcome.
 * The lock's ShowParentalGate makes the gate draw a sum, fill the answer buttons and grow from
 * scale zero; a press, a close or a turned-off gate then comes back as one of the lock's three
 * events. The fixture records these in order in fired, and logged messages other than plain ones
 * in errors. ParentalGate::instance is static and shared by the tests, so it is cleared before and
 * after each one. Some tests replace the random draws or narrow their range, and the last one
 * inspects rendered pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/parental_gate.h"
#include "core/parental_gate_button_lock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/random_source.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_context.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/temp_folder.h"

namespace {

// The game's own gate prefab on a 1280 × 720 screen, with a seeded random source and a lock whose
// events are counted.
class ParentalGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists("game/build_list.json")) << "run from the source folder";
    // The static instance would otherwise still refer to a gate from an earlier engine.
    ParentalGate::instance.reset();
    engine::EngineOptions options;
    options.gameFolder = "game";
    options.appFolder = app.path();
    engine = std::make_unique<engine::Engine>(options);
    // Attached before the prefab is loaded, so warnings and errors from loading are collected too.
    engine->log().AddListener([this](engine::LogType type, const std::string& message, const std::string&) {
      if (type != engine::LogType::Log) errors.push_back(message);
    });
    engine->screen().width = 1280;
    engine->screen().height = 720;
    // A fixed seed makes the drawn questions the same on every run.
    engine->random().Seed(1234);
    auto prefab = engine->resources().Load<engine::Prefab>("Popups/ParentalGate");
    ASSERT_TRUE(prefab);
    root = engine::Instantiate(*prefab);
    auto lockObject = engine::Object::Create("btn_parents");
    lock = lockObject->AddComponent<ParentalGateButtonLock>();
    lock->onCorrectAnswer.AddListener([this] { fired.push_back("correct"); });
    lock->onWrongAnswer.AddListener([this] { fired.push_back("wrong"); });
    lock->onClose.AddListener([this] { fired.push_back("close"); });
    // One frame has to run before the gate is read from the static instance.
    Frames(1);
    gate = ParentalGate::instance.get();
    ASSERT_NE(gate, nullptr);
  }
  void TearDown() override {
    // Cleared while the engine still exists, since the static instance would outlive it.
    ParentalGate::instance.reset();
    engine.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0f / 60.0f);
  }
  bool Visible() const { return gate->childrenObj->activeSelf(); }
  std::string ButtonText(std::size_t i) const {
    return gate->answersObj[i]->object().GetComponentInChildren<engine::Text>(true)->text;
  }
  // Presses the answer button showing `value` (as a player would: its click event).
  void Press(int value) {
    // Buttons are matched by their text, not by their position, so this also relies on the gate
    // having labelled them. The first match is pressed.
    for (std::size_t i = 0; i < gate->answersObj.size(); ++i) {
      if (ButtonText(i) == std::to_string(value)) {
        gate->answersObj[i]->Press();
        return;
      }
    }
    FAIL() << "no button shows " << value;
  }
  int AWrongAnswer() const {
    // The answers are in ascending order, so this is the smallest wrong one. With no wrong answer
    // it gives -1, a number no button shows, and Press then fails the test.
    for (int a : gate->answers)
      if (a != gate->result) return a;
    return -1;
  }

  // Declared before the engine and so destroyed after it, because the engine is given this
  // folder's path.
  TempFolder app;
  std::unique_ptr<engine::Engine> engine;
  engine::Handle<engine::Object> root;
  ParentalGateButtonLock* lock = nullptr;
  ParentalGate* gate = nullptr;
  std::vector<std::string> fired;
  std::vector<std::string> errors;
};

TEST_F(ParentalGateTest, ShowAsksASumWithDistinctAscendingAnswersAndPopsIn) {
  EXPECT_FALSE(Visible()) << "hidden before the first frame";
  lock->ShowParentalGate();
  ASSERT_TRUE(Visible());
  EXPECT_EQ(gate->scale, 0.0f);
  EXPECT_EQ(gate->transform().localScale().x, 0.0f);
  // Addends run from 1 to 8, so sums lie between 1 + 1 = 2 and 8 + 8 = 16, the limits checked for
  // the answers below.
  EXPECT_GE(gate->val1, 1);
  EXPECT_LT(gate->val1, 9);
  EXPECT_EQ(gate->result, gate->val1 + gate->val2);
  EXPECT_EQ(gate->questionObj->text,
            "What is " + std::to_string(gate->val1) + " + " + std::to_string(gate->val2) + " = ?");
  ASSERT_EQ(gate->answers.size(), 4u);
  EXPECT_TRUE(std::is_sorted(gate->answers.begin(), gate->answers.end()));
  // A set drops duplicates, so a size of 4 means that the four answers differ.
  EXPECT_EQ(std::set<int>(gate->answers.begin(), gate->answers.end()).size(), 4u);
  EXPECT_EQ(std::count(gate->answers.begin(), gate->answers.end(), gate->result), 1);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ButtonText(i), std::to_string(gate->answers[i]));
    EXPECT_GE(gate->answers[i], 2);
    EXPECT_LE(gate->answers[i], 16);
  }

  Frames(15);  // a quarter of a second at 60 frames per second
  EXPECT_NEAR(gate->scale, 0.96f, 0.005f);
  EXPECT_FLOAT_EQ(gate->transform().localScale().y, gate->scale);
  // 75 frames in all, or 1.25 seconds, by which time the scale must have reached exactly full
  // size.
  Frames(60);
  EXPECT_FLOAT_EQ(gate->scale, 1.0f) << "settles at full size without overshooting";
  EXPECT_TRUE(fired.empty());
}

TEST_F(ParentalGateTest, TheRightAnswerOpensAWrongOneResetsAndCloseCloses) {
  lock->ShowParentalGate();
  Frames(20);
  Press(gate->result);
  EXPECT_EQ(fired, std::vector<std::string>{"correct"});
  EXPECT_FALSE(Visible());

  lock->ShowParentalGate();
  // Kept to compare with later questions, as the next showing overwrites both addends.
  const std::vector<int> first = {gate->val1, gate->val2};
  EXPECT_EQ(gate->scale, 0.0f) << "the pop-in restarts";
  Press(AWrongAnswer());
  EXPECT_EQ(fired, (std::vector<std::string>{"correct", "wrong"}));
  EXPECT_FALSE(Visible());

  // New questions on every showing (the seeded source gives different ones within a few).
  bool changed = false;
  // Two addends from 1 to 8 give 64 possible pairs, so a single new question could repeat the
  // first by chance; up to five are tried. Closing after each showing is what makes "close" the
  // last event below.
  for (int i = 0; i < 5 && !changed; ++i) {
    lock->ShowParentalGate();
    changed = std::vector<int>{gate->val1, gate->val2} != first;
    gate->Close();
  }
  EXPECT_TRUE(changed);
  EXPECT_EQ(fired.back(), "close");
  EXPECT_FALSE(Visible());
}

TEST_F(ParentalGateTest, TheTextMustBeExactlyTheSum) {
  for (const std::string prefix : {"0", " "}) {
    lock->ShowParentalGate();
    engine::Button& button = *gate->answersObj[0];
    auto* text = button.object().GetComponentInChildren<engine::Text>(true);
    // With a sum of 8 the button reads "08" or " 8". Both would parse to the right number, so the
    // gate has to compare text rather than values.
    text->SetText(prefix + std::to_string(gate->result));
    // Submitted directly, because the altered button is not necessarily the one that held the sum.
    gate->SubmitAnswer(button);
    EXPECT_EQ(fired.back(), "wrong") << "'" << text->text << "'";
  }
}

TEST_F(ParentalGateTest, TurnedOffItLetsTheActionThroughAtOnce) {
  // With the gate off, asking for it counts as a correct answer: the event fires inside the call,
  // with no frame and no press in between.
  gate->parentalGateOn = false;
  lock->ShowParentalGate();
  EXPECT_EQ(fired, std::vector<std::string>{"correct"});
  EXPECT_FALSE(Visible());
}

TEST_F(ParentalGateTest, OneButtonShowsOnlyTheSum) {
  // The number of buttons decides how many answers are made; with one, no wrong answer is needed.
  gate->answersObj.resize(1);
  lock->ShowParentalGate();
  EXPECT_EQ(gate->answers, std::vector<int>{gate->result});
  EXPECT_EQ(ButtonText(0), std::to_string(gate->result));
}

// Four buttons but the range 1..2 (excluded 3) has only the sums 2, 3 and 4: the search ends, the
// extra button is hidden and the scene data is blamed.
TEST_F(ParentalGateTest, MoreButtonsThanSumsHidesTheExtraOnes) {
  // The upper bound is excluded, so addends are 1 or 2.
  gate->max = 3;
  lock->ShowParentalGate();
  // Whichever sum is the right one, the other two fill the remaining places, so the list is the
  // same for any question drawn.
  ASSERT_EQ(gate->answers, (std::vector<int>{2, 3, 4}));
  EXPECT_FALSE(gate->answersObj[3]->object().activeSelf());
  EXPECT_TRUE(gate->answersObj[2]->object().activeSelf());
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("scene data") != std::string::npos; }));
}

// The draws replayed: the addends, then two addends per wrong answer, drawn again when the sum is
// the right one or already taken.
TEST_F(ParentalGateTest, ScriptedDrawsGiveTheQuestionAndTheWrongAnswersInDrawOrder) {
  struct Case {
    std::vector<int> draws;
    std::string question;
    std::vector<int> answers;
  };
  // In the first case 3 + 5 = 8 is the question, and the wrong sums 2 + 2 = 4, 1 + 1 = 2 and 8 + 8
  // = 16 follow. The answers are listed in ascending order, not in the order drawn.
  const std::vector<Case> cases = {
      {{3, 5, 2, 2, 1, 1, 8, 8}, "What is 3 + 5 = ?", {2, 4, 8, 16}},
      // 4 + 4 is the right sum and 1 + 3 repeats 2 + 2: both are drawn again.
      {{3, 5, 4, 4, 2, 2, 1, 3, 6, 1, 1, 2}, "What is 3 + 5 = ?", {3, 4, 7, 8}},
      {{1, 1, 8, 8, 7, 8, 1, 2}, "What is 1 + 1 = ?", {2, 3, 15, 16}},
  };
  for (const auto& c : cases) {
    // Shared, because the gate keeps the callback: the test and the callback must see the same
    // list shrink.
    auto remaining = std::make_shared<std::vector<int>>(c.draws);
    std::vector<std::pair<int, int>> ranges;
    gate->SetDraw([remaining, &ranges](int lo, int hi) {
      ranges.emplace_back(lo, hi);
      // Stops a gate that draws too often at once, as front() on an empty vector is undefined.
      if (remaining->empty()) throw std::runtime_error("more draws than scripted");
      const int v = remaining->front();
      remaining->erase(remaining->begin());
      return v;
    });
    lock->ShowParentalGate();
    // Together with the throw above, this pins the exact number of draws.
    EXPECT_TRUE(remaining->empty()) << c.question << ": every scripted draw is used";
    EXPECT_EQ(gate->questionObj->text, c.question);
    EXPECT_EQ(gate->answers, c.answers) << c.question;
    for (std::size_t i = 0; i < c.answers.size(); ++i) EXPECT_EQ(ButtonText(i), std::to_string(c.answers[i]));
    // The second number is excluded, hence 9 for a largest addend of 8.
    for (const auto& range : ranges) EXPECT_EQ(range, std::make_pair(1, 9)) << "addends from 1 to 8";
    gate->Close();
    // The callback holds a reference to ranges, which ends with this pass of the loop, so it must
    // be taken out first.
    gate->SetDraw(nullptr);
  }
}

// A narrow range hides the buttons it has no number for, for that question only.
TEST_F(ParentalGateTest, EveryButtonWithAnAnswerIsShownAgainOnTheNextShow) {
  gate->max = 3;
  lock->ShowParentalGate();
  // Without a button hidden here, finding it shown again below would prove nothing.
  ASSERT_FALSE(gate->answersObj[3]->object().activeSelf());
  gate->Close();
  gate->max = 9;
  lock->ShowParentalGate();
  ASSERT_EQ(gate->answers.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(gate->answersObj[i]->object().activeSelf()) << "button " << i;
    EXPECT_EQ(ButtonText(i), std::to_string(gate->answers[i]));
  }
}

TEST_F(ParentalGateTest, ShowWithoutALockLogsAndDoesNothing) {
  // Calls the gate itself, since the lock's own method has a lock to pass.
  gate->Show(nullptr);
  EXPECT_FALSE(Visible());
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("ParentalGate.Show") != std::string::npos; }));
}

std::filesystem::path ScreenshotFolder() {
  // On Linux this link names the running program, so the folder does not depend on the working
  // directory.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screenshots";
}

// Rendered headless: the question and the four answers with their numbers, written as a picture
// next to the test program (screenshots/parental_gate.png).
TEST_F(ParentalGateTest, TheRenderedGateShowsTheQuestionAndItsAnswers) {
  lock->ShowParentalGate();
  // A second of frames lets the pop-in finish; at scale zero there would be nothing to see.
  Frames(60);
  const engine::ColorBuffer& screen = engine::RenderContext::Current().screen();
  ASSERT_EQ(screen.width, 1280);
  ASSERT_EQ(screen.height, 720);
  std::filesystem::create_directories(ScreenshotFolder());
  const auto png = engine::PngCodec::Encode(screen, false);
  ASSERT_FALSE(png.empty());
  std::ofstream(ScreenshotFolder() / "parental_gate.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

  // Each answer button shows its colour and, in its middle, white strokes of its number; the
  // question's band holds dark strokes of the text on the light panel.
  auto count = [&](int x0, int y0, int x1, int y1, auto predicate) {
    // Counts matching pixels in a rectangle whose right and bottom limits are excluded, so
    // neighbouring rectangles share none.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += predicate(screen.At(x, y)) ? 1 : 0;
    return n;
  };
  auto white = [](engine::Color32 c) { return c.r > 240 && c.g > 240 && c.b > 240; };
  auto dark = [](engine::Color32 c) { return c.r < 90 && c.g < 90 && c.b < 110; };
  // The button centres are 170 pixels apart: 385, 555, 725 and 895. The area searched around each
  // is 80 by 60 pixels, small enough to stay near the number.
  for (int x : {640 - 255, 640 - 85, 640 + 85, 640 + 255}) {
    EXPECT_GT(count(x - 40, 360 - 70 - 30, x + 40, 360 - 70 + 30, white), 30) << "number on the button at " << x;
  }
  // The band covers x from 340 to 940 and y from 415 to 505.
  EXPECT_GT(count(340, 360 + 240 - 185, 940, 360 + 240 - 95, dark), 400) << "the question";
}

}  // namespace
