/*
 * Checks that an erase scene ends when all the layers it counted are done, and that its tools are
 * then disabled. SetUp creates the tools and each test its layers before the template, which
 * gathers the active layers in its first frame. The tests then set isDone by hand and step on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/erase_layer.h"
#include "framework/tool.h"
#include "template_fixture.h"
#include "templates/play/template23.h"

using engine::Vector3;
using Vantor::Template;
using Vantor::Template23;
using Vantor::Tool;

namespace {

// An erase scene with two tools; its layers are marked done by hand (the layers' own rubbing is the
// drawing layers' business).
class Template23Test : public TemplateTest {
 protected:
  // The list of tools only grows, so a second SetUp within one test would add two more entries.
  void SetUp() override {
    TemplateTest::SetUp();
    for (const char* name : {"sponge", "brush"}) {
      auto o = engine::Object::Create(name);
      o->transform().SetPosition(Vector3(-5, -3, 0));
      o->AddComponent<Vantor::PlayObj>();
      tools.push_back(o->AddComponent<Tool>());
    }
  }
  EraseLayer& Layer(const std::string& name) { return *engine::Object::Create(name)->AddComponent<EraseLayer>(); }

  std::vector<Tool*> tools;
};

// With an empty list there is no layer left to wait for, so the end comes at once.
TEST_F(Template23Test, WithoutLayersItEndsInItsFirstFrame) {
  Template23& t = MakeTemplate<Template23>();
  Step();
  EXPECT_TRUE(t.layers.empty());
  EXPECT_EQ(t.state, Template::STAT_TIMEOUT);
  for (Tool* tool : tools) EXPECT_EQ(tool->state, Tool::GameState::DISABLED);
}

TEST_F(Template23Test, ItEndsWhenEveryLayerIsDoneWithEveryToolPutAway) {
  EraseLayer& first = Layer("stain_a");
  EraseLayer& second = Layer("stain_b");
  Layer("hidden_stain").object().SetActive(false);  // not active at the first frame: not counted
  Template23& t = MakeTemplate<Template23>();
  Step();
  ASSERT_EQ(t.layers.size(), 2u);

  first.isDone = true;
  Step(3);
  EXPECT_EQ(t.state, Template::STAT_ENABLED) << "one of two done";
  for (Tool* tool : tools) EXPECT_EQ(tool->state, Tool::GameState::ENABLED);

  second.isDone = true;
  // One frame is enough for the template to notice the last layer.
  Step();
  EXPECT_EQ(t.state, Template::STAT_TIMEOUT);
  for (Tool* tool : tools) {
    EXPECT_EQ(tool->state, Tool::GameState::DISABLED);
    EXPECT_TRUE(tool->disabled);
  }
  ASSERT_TRUE(StepUntil([&] { return t.state == Template::STAT_COMPLETED; }));
  // The layers are still done at this point, so only the ended state keeps this check from ending
  // play a second time.
  t.CheckProgress();
  EXPECT_EQ(t.state, Template::STAT_COMPLETED) << "nothing more once play has ended";
}

}  // namespace
