#include <gtest/gtest.h>

#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using namespace engine;

TEST_F(UiTest, DropdownShowsItsOptionsAndTheChosenOneInItsCaption) {
  // The dropdown at the top; its list below, holding an item template whose label is a child.
  Image* box = Box("Language", 10, 70, 110, 90);
  auto* dropdown = box->object().AddComponent<Dropdown>();
  RectTransform* captionRect = UiRect("Label", &box->object(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* caption = captionRect->object().AddComponent<Text>();
  caption->raycastTarget = false;

  Image* list = Box("List", 10, 0, 110, 70);
  Image* item = Box("Item", 0, 40, 100, 60, &list->object());
  auto* toggle = item->object().AddComponent<Toggle>();
  RectTransform* labelRect = UiRect("Label", &item->object(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* label = labelRect->object().AddComponent<Text>();
  label->raycastTarget = false;
  list->object().SetActive(false);

  dropdown->listTemplate = list->object().handle();
  dropdown->itemTemplate = toggle->HandleAs<Toggle>();
  dropdown->captionText = caption->HandleAs<Text>();
  dropdown->itemText = label->HandleAs<Text>();
  dropdown->SetOptions({"English", "Deutsch", "Français"});
  std::vector<int> changes;
  dropdown->onValueChanged.AddListener([&](const int& v) { changes.push_back(v); });
  Frames(1);
  EXPECT_EQ(caption->text, "English");

  auto tap = [&](float x, float y) {
    Touch(x, y, true);
    Touch(x, y, false);
  };
  tap(50, 80);
  ASSERT_TRUE(dropdown->isShown());
  ASSERT_EQ(dropdown->items().size(), 3u);
  std::vector<std::string> labels;
  for (const auto& h : dropdown->items()) {
    ASSERT_TRUE(h);
    Object* itemLabel = h->object().FindChild("Label");
    ASSERT_TRUE(itemLabel);
    labels.push_back(itemLabel->GetComponent<Text>()->text);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"English", "Deutsch", "Français"}));
  EXPECT_EQ(label->text, "") << "the template itself is left as it was";
  EXPECT_TRUE(dropdown->items()[0]->isOn());

  // Choosing the third item (the copies lie on top of each other, so the last is hit).
  tap(50, 50);
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(changes, (std::vector<int>{2}));
  EXPECT_EQ(caption->text, "Français");
  EXPECT_FALSE(dropdown->isShown());
  EXPECT_FALSE(list->object().activeSelf());

  // Set from code: caption follows; without notify, no event; fewer options keep the value in range.
  dropdown->SetValue(1);
  EXPECT_EQ(caption->text, "Deutsch");
  dropdown->SetValueWithoutNotify(0);
  EXPECT_EQ(caption->text, "English");
  EXPECT_EQ(changes, (std::vector<int>{2, 1}));
  dropdown->SetValueWithoutNotify(2);
  dropdown->SetOptions({"Only"});
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text, "Only");
}
