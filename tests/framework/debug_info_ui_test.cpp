/*
 * Loads a scene with two root objects and checks that after one frame the DebugInfoUI one is gone
 * together with its child, while the other stays.
 */
#include "engine/object.h"
#include "framework/debug_info_ui.h"
#include "framework_fixture.h"

namespace {

class DebugInfoUITest : public FrameworkTest {};

TEST_F(DebugInfoUITest, RemovesItsObjectWithItsChildrenAtTheFirstFrame) {
  WriteScene("Debug", R"([{"name": "fps", "components": [{"type": "DebugInfoUI"}],
                          "children": [{"name": "fps label"}]},
                         {"name": "kept"}])");
  engine->scenes().LoadScene("Debug");
  // The handle turns false once its object is removed, where a raw pointer would dangle.
  const engine::Handle<engine::Object> fps = engine::Object::Find("fps")->handle();
  ASSERT_TRUE(fps);
  Frames(1);
  EXPECT_FALSE(fps);
  EXPECT_EQ(engine::Object::Find("fps label"), nullptr);
  EXPECT_NE(engine::Object::Find("kept"), nullptr);
}

}  // namespace
