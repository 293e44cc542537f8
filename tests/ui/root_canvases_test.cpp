#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ui_raycaster.h"
#include "ui_fixture.h"

using namespace engine;

// The root canvases come from the canvases enabled at the time, sorted by sorting order with ties
// in creation order, however often a canvas was switched off and on.
TEST_F(UiTest, RootCanvasesFollowEnablingAndKeepCreationOrderOnTies) {
  auto* second = Object::Create("Second")->AddComponent<Canvas>();
  auto* third = Object::Create("Third")->AddComponent<Canvas>();
  auto roots = [&] { return UiRaycaster::RootCanvases(*engine); };
  EXPECT_EQ(roots(), (std::vector<Canvas*>{canvas, second, third}));

  second->SetEnabled(false);
  EXPECT_EQ(roots(), (std::vector<Canvas*>{canvas, third}));
  second->SetEnabled(true);
  EXPECT_EQ(roots(), (std::vector<Canvas*>{canvas, second, third})) << "back in its creation place";

  third->object().SetActive(false);
  second->sortingOrder = -1;
  EXPECT_EQ(roots(), (std::vector<Canvas*>{second, canvas}));
  third->object().SetActive(true);
  EXPECT_EQ(roots(), (std::vector<Canvas*>{second, canvas, third}));

  RemoveImmediate(&canvas->object());
  Object::Create("Nested", &second->object())->AddComponent<Canvas>();
  EXPECT_EQ(roots(), (std::vector<Canvas*>{second, third})) << "gone, and a nested canvas is no root";
}
