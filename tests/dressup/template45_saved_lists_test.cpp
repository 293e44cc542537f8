#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/saved_data.h"
#include "engine/object.h"
#include "framework/saved_state_fixture.h"
#include "templates/dressup/template45_item.h"
#include "templates/dressup/template45_saved_lists.h"

namespace {

using Vantor::Template45Item;
using Vantor::Template45Purchase;
using Lists = Vantor::Template45SavedLists;

class Template45Test : public SavedStateTest {};

// The stored texts byte for byte: the framing around the entries, the entries as compact records
// in declaration order with doubles always printed with a point.
TEST_F(Template45Test, StoredValuesAreFramedRecordTexts) {
  Template45Item worn;
  worn.category = 2;
  worn.item_index = 3;
  Template45Item placed{1, 2.5, -1.25, 0, -1.003};
  Template45Purchase bought;
  bought.category = 1;
  bought.item_index = 2;
  struct Case {
    const char* name;
    std::string value;
    std::string expected;
  };
  const Case cases[] = {
      {"no used entries", Lists::UsedValue({}), ""},
      {"one used entry", Lists::UsedValue({worn.ToJson()}),
       R"({"items":[{"category":2,"pos_x":0.0,"pos_y":0.0,"item_index":3,"depth_index":0.0}]})"},
      {"two used entries", Lists::UsedValue({worn.ToJson(), placed.ToJson()}),
       R"({"items":[{"category":2,"pos_x":0.0,"pos_y":0.0,"item_index":3,"depth_index":0.0},)"
       R"({"category":1,"pos_x":2.5,"pos_y":-1.25,"item_index":0,"depth_index":-1.003}]})"},
      {"one bought entry", Lists::PurchasedValue({bought.ToJson()}),
       R"({"bought_items":[{"category":1,"pos_x":0,"pos_y":0,"item_index":2,"depth_index":0}]})"},
      {"two bought entries", Lists::PurchasedValue({bought.ToJson(), Template45Purchase{}.ToJson()}),
       R"({"bought_items":[{"category":1,"pos_x":0,"pos_y":0,"item_index":2,"depth_index":0},)"
       R"({"category":0,"pos_x":0,"pos_y":0,"item_index":0,"depth_index":0}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value, c.expected);
  }
  // What was written reads back as the same records.
  const auto used = Lists::UsedEntries(cases[2].value);
  ASSERT_EQ(used.size(), 2u);
  EXPECT_EQ(Template45Item::FromJson(used[0]), worn);
  EXPECT_EQ(Template45Item::FromJson(used[1]), placed);
  const auto purchased = Lists::PurchasedEntries(cases[4].value);
  ASSERT_EQ(purchased.size(), 2u);
  EXPECT_EQ(Template45Purchase::FromJson(purchased[0]), bought);
  EXPECT_EQ(purchased[1].back(), '}');
}

// Reading keeps the entries that read as their records and skips the rest; values too short for
// their framing, and "", give none.
TEST_F(Template45Test, ReadingSkipsShortAndGarbageValues) {
  struct Case {
    const char* name;
    std::string value;
    std::size_t used;
    std::size_t bought;
  };
  const std::string good = R"({"category":1,"pos_x":0.0,"pos_y":0.0,"item_index":0,"depth_index":0.0})";
  const Case cases[] = {
      {"empty", "", 0, 0},
      {"short", "{\"items\":[", 0, 0},
      {"empty lists", "{\"items\":[]}", 0, 0},
      {"empty bought list", "{\"bought_items\":[]}", 0, 0},
      {"garbage", "{\"items\":[not a record at all]}", 0, 0},
      {"one good, one bad", "{\"items\":[" + good + ",{\"category\":\"x\"}]}", 1, 0},
      {"a closing brace alone", "{\"items\":[" + good + ",}]}", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lists::UsedEntries(c.value).size(), c.used);
    EXPECT_EQ(Lists::PurchasedEntries(c.value).size(), c.bought);
  }
  const std::string bought = R"({"bought_items":[{"category":1,"pos_x":0,"pos_y":0,"item_index":2,"depth_index":0},)"
                             R"({"category":true}]})";
  EXPECT_EQ(Lists::PurchasedEntries(bought).size(), 1u);
}

// Positions are kept to three places, ties to even; positions an earlier version stored in pixels
// move into world units at depth −2, world positions stay.
TEST_F(Template45Test, RoundsAndFixesLegacyPixelPositions) {
  EXPECT_DOUBLE_EQ(Lists::Round3(1.23456), 1.235);
  EXPECT_DOUBLE_EQ(Lists::Round3(0.5625), 0.562);  // a tie goes to the even neighbour
  EXPECT_DOUBLE_EQ(Lists::Round3(0.1875), 0.188);
  EXPECT_DOUBLE_EQ(Lists::Round3(-1.0035), -1.004);
  struct Case {
    double x, y, z;
    engine::Vector3 expected;
  };
  const Case cases[] = {
      {600, 200, 0, {0.44f, 0.74f, -2}},
      {8, 4, -1, {8, 4, -1}},
      {2.5, -1.25, -1.003, {2.5f, -1.25f, -1.003f}},
      {0, 4.5, -1, {-2.56f, 1.7175f, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const engine::Vector3 at = Lists::FromStoredPosition(c.x, c.y, c.z);
    EXPECT_NEAR(at.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(at.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(at.z, c.expected.z, 1e-5f);
  }
}

// Nothing is read or written without the persistent main object "Kestrova" in the scene.
TEST_F(Template45Test, StoresOnlyWithTheMainObject) {
  const std::string key = Lists::UsedItemsKey("7");
  EXPECT_EQ(key, "_Scene_id_7_Used_Items");
  EXPECT_EQ(Lists::PurchasedItemsKey("7"), "_Scene_id_7_Purchased_Items");
  Lists::Write(key, "a");
  EXPECT_FALSE(Kestrova::SavedData::HasKey(key));
  Kestrova::SavedData::SetString(key, "b");
  std::string value;
  EXPECT_FALSE(Lists::Read(key, value));
  auto main = engine::Object::Create("Kestrova");
  EXPECT_TRUE(Lists::Read(key, value));
  EXPECT_EQ(value, "b");
  Lists::Write(key, "c");
  EXPECT_EQ(Kestrova::SavedData::GetString(key, ""), "c");
}

}  // namespace
