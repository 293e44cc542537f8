/*
 * Writes small JSON files into the fixture's game folder and checks how the engine's loaders name,
 * read and refuse them. Prefabs and data assets go through the resource loader and come back null
 * when damaged, with a line in the log. Videos report trouble with their metadata through an error
 * event on the player instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data_asset.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/video/video_player.h"
#include "engine_fixture.h"

namespace {

// The smallest useful data asset. Describe ties the JSON field "text" to the member, and the
// registration below lets a file name the type in its "class" entry.
class TextNote : public engine::DataAsset {
  ENGINE_CLASS(TextNote, engine::DataAsset)

 public:
  std::string text;
  static void Describe(engine::DataAssetBuilder<TextNote>& d) { d.Field("text", &TextNote::text); }
};

ENGINE_REGISTER_DATA_ASSET(TextNote);

using JsonDataFilesTest = EngineTest;

// Prefabs and data assets take their names from the file without the loader's extension (dots
// inside the name stay); damaged files load as nothing, with a log line naming the file.
TEST_F(JsonDataFilesTest, PrefabsAndDataAssetsKeepDottedNamesAndRefuseDamagedFiles) {
  game.Write("game/resources/door.big.prefab.json", R"({"name": "door"})");
  game.Write("game/resources/note.v2.asset.json", R"({"class": "TextNote", "fields": {"text": "hi"}})");
  auto prefab = engine->resources().Load<engine::Prefab>("door.big");
  ASSERT_NE(prefab, nullptr);
  // The file decides the name, not the "name" entry inside it, which says only "door". Cutting at
  // the first dot would give "door" as well.
  EXPECT_EQ(prefab->name(), "door.big");
  auto note = engine->resources().Load<TextNote>("note.v2");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->name, "note.v2");
  EXPECT_EQ(note->text, "hi");

  struct Case {
    const char* file;
    const char* content;
    const char* logged;
  };
  // Each loader gets one text cut off in the middle and one valid array, since well-formed JSON
  // that is not an object must be refused too.
  for (const Case& c : {Case{"Cut.prefab.json", R"({"name": )", "Cut.prefab.json failed"},
                        Case{"List.prefab.json", "[1, 2]", "List.prefab.json failed"},
                        Case{"Cut.asset.json", R"({"class": )", "Cut.asset.json': not a JSON object"},
                        Case{"List.asset.json", "[1, 2]", "List.asset.json': not a JSON object"}}) {
    SCOPED_TRACE(c.file);
    game.Write(std::string("game/resources/") + c.file, c.content);
    // These names have no inner dots, so cutting at the first one turns "Cut.prefab.json" into
    // "Cut".
    const std::string name = std::string(c.file).substr(0, std::string(c.file).find('.'));
    if (std::string(c.file).ends_with(".prefab.json")) EXPECT_EQ(engine->resources().Load<engine::Prefab>(name), nullptr);
    else EXPECT_EQ(engine->resources().Load<TextNote>(name), nullptr);
    EXPECT_TRUE(LoggedContaining(c.logged));
  }
}

TEST_F(JsonDataFilesTest, AVideoWithMissingOrDamagedMetadataReportsWhich) {
  game.Write("game/streaming_assets/Videos/cut.mp4.json", R"({"length": )");
  game.Write("game/streaming_assets/Videos/list.mp4.json", "[2.5]");
  std::vector<std::string> errors;
  // The first video has no metadata file at all and must get a different message from the two
  // whose file is there but unusable.
  for (const char* url : {"Videos/none.mp4", "Videos/cut.mp4", "Videos/list.mp4"}) {
    auto* player = engine::Object::Create(url)->AddComponent<engine::VideoPlayer>();
    player->url = url;
    player->errorReceived += [&](engine::VideoPlayer&, const std::string& error) { errors.push_back(error); };
    player->Prepare();
  }
  Frames(1, 0.1f);
  // One error for each player, in the order of the Prepare calls.
  EXPECT_EQ(errors, (std::vector<std::string>{"cannot open video 'Videos/none.mp4'",
                                              "video 'Videos/cut.mp4' has unreadable metadata",
                                              "video 'Videos/list.mp4' has unreadable metadata"}));
}

}  // namespace
