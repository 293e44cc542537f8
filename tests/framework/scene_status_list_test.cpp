/*
 * Checks how per-scene statuses turn into JSON text in the saved data and come back from it. Each
 * test writes through SetStatusEntry or puts a text straight into the store, then compares the
 * stored text or queries the list. The list is static state shared by the tests, so a reset stands
 * in for a restart: after it, answers have to come from the stored text.
 */
#include "framework/scene_status_list.h"
#include "saved_state_fixture.h"

namespace {

using Kestrova::SavedData;
using Vantor::SceneStatusList;
using Status = Vantor::SceneStatusList::SceneStatus;

class SceneStatusListTest : public SavedStateTest {
 protected:
  // The fallback is no valid list text, so an absent key can't be mistaken for a stored empty
  // list.
  static std::string Stored() { return SavedData::GetJSON(SceneStatusList::DATA_KEY, std::string("<none>")); }
  // A new run over the same store: the list is read again from its text.
  static void NewRun() { SceneStatusList::ResetForTests(); }
};

TEST_F(SceneStatusListTest, CompletingAScenePutsOneEntryWithOneStatusInTheStoredText) {
  EXPECT_FALSE(SceneStatusList::GetSceneStatus("Scene5", Status::COMPLETED));
  SceneStatusList::SetStatusEntry("Scene5", Status::COMPLETED, true);
  EXPECT_EQ(Stored(), R"({"m_scenes":[{"title":"Scene5","statusList":[1]}]})");
  // Setting a status that is already there must leave the text as it was, with neither a second
  // entry nor a second 1.
  SceneStatusList::SetStatusEntry("Scene5", Status::COMPLETED, true);
  EXPECT_EQ(Stored(), R"({"m_scenes":[{"title":"Scene5","statusList":[1]}]})");
  EXPECT_TRUE(SceneStatusList::GetSceneStatus("Scene5", Status::COMPLETED));
  EXPECT_FALSE(SceneStatusList::GetSceneStatus("Scene5", Status::NONE));

  SceneStatusList::SetStatusEntry("Map", Status::COMPLETED, true);
  EXPECT_EQ(Stored(),
            R"({"m_scenes":[{"title":"Scene5","statusList":[1]},{"title":"Map","statusList":[1]}]})");

  NewRun();
  EXPECT_TRUE(SceneStatusList::GetSceneStatus("Map", Status::COMPLETED));
  ASSERT_EQ(SceneStatusList::scenes().size(), 2u);
  EXPECT_EQ(SceneStatusList::scenes()[0].title, "Scene5");
}

TEST_F(SceneStatusListTest, RemovingAStatusIsStoredAtOnce) {
  SceneStatusList::SetStatusEntry("Scene5", Status::COMPLETED, true);
  SceneStatusList::SetStatusEntry("Scene5", Status::COMPLETED, false);
  EXPECT_EQ(Stored(), R"({"m_scenes":[{"title":"Scene5","statusList":[]}]})");
  NewRun();
  EXPECT_FALSE(SceneStatusList::GetSceneStatus("Scene5", Status::COMPLETED));

  // Removing from an unknown title still records the title.
  SceneStatusList::SetStatusEntry("Other", Status::COMPLETED, false);
  EXPECT_EQ(Stored(), R"({"m_scenes":[{"title":"Scene5","statusList":[]},{"title":"Other","statusList":[]}]})");
}

TEST_F(SceneStatusListTest, StoredTextsThatAreNoListGiveAnEmptyList) {
  const char* texts[] = {"", "not json", "[1,2]", R"({"m_scenes":{"title":"A"}})",
                         R"({"m_scenes":[{"title":"A","statusList":["x"]}]})", R"({"m_scenes":[7]})"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // The text has to be in the store before the reset, or the list would not be read from it.
    SavedData::SetJSON(SceneStatusList::DATA_KEY, text);
    NewRun();
    EXPECT_TRUE(SceneStatusList::scenes().empty());
  }
  // Members left out read as empty; duplicate statuses collapse; the first entry of a title counts.
  SavedData::SetJSON(SceneStatusList::DATA_KEY,
                     R"({"m_scenes":[{"title":"A"},{"statusList":[1,1]},{"title":"A","statusList":[1]}]})");
  NewRun();
  // Both entries titled A are kept, but the lookup stops at the first, whose list is empty, so the
  // 1 in the second is not seen.
  ASSERT_EQ(SceneStatusList::scenes().size(), 3u);
  EXPECT_EQ(SceneStatusList::scenes()[1].statusList.size(), 1u);
  EXPECT_FALSE(SceneStatusList::GetSceneStatus("A", Status::COMPLETED));
}

}  // namespace
