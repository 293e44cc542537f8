#include <string>
#include <utility>

#include "engine/object.h"
#include "engine/transform.h"
#include "framework/foreground.h"
#include "framework/play_obj.h"
#include "framework_fixture.h"

using engine::Vector3;
using Vantor::Foreground;
using Vantor::PlayObj;

namespace {

class ForegroundTest : public FrameworkTest {
 protected:
  // A scene with the followed camera at x -4 and the layer at x 10.
  Foreground& Open(float rate) {
    WriteScene("Parallax", R"([{"name": "camera", "id": "cam", "position": [-4, 0, -10]},
      {"name": "trees", "position": [10, 2, 1], "components": [{"type": "PlayObj"},
        {"type": "Foreground", "target": {"ref": "cam"}, "rate": )" + std::to_string(rate) + "}]}]");
    engine->scenes().LoadScene("Parallax");
    Frames(1);
    return *engine->FindComponentOfType<Foreground>();
  }
};

// The layer's x after the target moved by 1 in each of three frames, by rate, on two screen shapes
// (the layer follows world units, whatever the screen).
TEST_F(ForegroundTest, LayerMovesByTheTargetsStepOverOneMinusTheRate) {
  struct Case {
    float rate;
    float x;  // after three steps of 1 from x 10
  };
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{2400, 1080}}) {
    engine->screen().width = w;
    engine->screen().height = h;
    for (const Case c : {Case{50, 16}, Case{0, 13}, Case{-100, 11.5f}, Case{100, 0}}) {
      Foreground& foreground = Open(c.rate);
      PlayObj& play = *foreground.object().GetComponent<PlayObj>();
      engine::Object& target = *foreground.target;
      // A still target moves nothing; with rate 100 nothing is ever a finite step and x becomes 0.
      EXPECT_FLOAT_EQ(play.position().x, c.rate == 100 ? 0 : 10) << c.rate;
      for (int i = 1; i <= 3; ++i) {
        target.transform().SetPosition(Vector3(-4.0f + static_cast<float>(i), 0, -10));
        Frames(1);
      }
      EXPECT_FLOAT_EQ(play.position().x, c.x) << c.rate << " on " << w << "x" << h;
      EXPECT_FLOAT_EQ(play.position().y, 2);
      EXPECT_FLOAT_EQ(foreground.lastTargetX, -1);
      Frames(1);  // written to the scene object
      EXPECT_FLOAT_EQ(foreground.transform().position().x, c.x) << c.rate;
    }
  }
}

}  // namespace
