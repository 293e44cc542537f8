/*
 * Checks zipping and unzipping of real archives in the game folder of the fixture. Archives come
 * either from ZipUtils::Zip or straight from libzip calls, which can store climbing names and
 * links that zipping a plain folder would not give. Outcomes are judged by the return value, by a
 * listing of the folder and by the lines in `logged`. That list grows through a whole test, so the
 * loops that count its lines clear it before each case.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "devtools/zip/zip_utils.h"
#include "engine/engine_fixture.h"
#include "engine/game_settings.h"
#include "support/folder_files.h"

using Kestrova::Utils::CompressionLevel;
using Kestrova::Utils::ZipArchive;
using Kestrova::Utils::ZipUtils;

namespace {

namespace fs = std::filesystem;

using test_support::Listing;
using test_support::ReadFile;

class ZipUtilsTest : public EngineTest {
 protected:
  fs::path Root() { return game.path(); }
  void Write(const std::string& relative, const std::string& text) { game.Write(relative, text); }

  // Sorted, so the tests don't depend on the order in which entries were stored. The archive must
  // open, as the result is used without a check.
  static std::vector<std::string> EntryNames(const fs::path& archive) {
    std::vector<std::string> names;
    const auto opened = ZipArchive::Open(archive.string());
    for (const auto& entry : opened->entries()) names.push_back(entry.full_name);
    std::sort(names.begin(), names.end());
    return names;
  }

  // An archive written entry by entry, names as given (a name ending in "/" is a folder entry).
  struct Entry {
    std::string name, text;
    // When set, `text` is the path the link points to.
    bool link = false;
  };
  // Truncating lets a loop reuse one file name without keeping entries of the case before. Entries
  // are added in the order given, which the case with a good entry before a bad one relies on. The
  // file is written by zip_close, so it can't be read earlier.
  fs::path Archive(const std::string& file, const std::vector<Entry>& entries) {
    const fs::path path = Root() / file;
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(archive, nullptr);
    for (const Entry& e : entries) {
      if (e.name.back() == '/') {
        // libzip adds the final slash itself.
        zip_dir_add(archive, e.name.substr(0, e.name.size() - 1).c_str(), 0);
        continue;
      }
      // libzip reads the buffer only at zip_close, and the last argument makes it call free() on
      // it, so it gets its own malloc'd copy.
      zip_source_t* source = zip_source_buffer(archive, strdup(e.text.c_str()), e.text.size(), 1);
      const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, 0);
      EXPECT_GE(index, 0) << e.name;
      if (e.link)
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    EXPECT_EQ(zip_close(archive), 0);
    return path;
  }
};

TEST_F(ZipUtilsTest, ZipNamesEntriesRelativeOrUnderTheFolderName) {
  Write("S/x/y.txt", "why");
  Write("S/top.txt", "top");
  fs::create_directories(Root() / "S" / "e");
  struct Case {
    bool includeBase;
    std::vector<std::string> names;
  };
  // Names must stand in sorted order here. The empty folder "e" gets an entry of its own, while
  // "x" shows only through its file.
  const Case cases[] = {{false, {"e/", "top.txt", "x/y.txt"}}, {true, {"S/e/", "S/top.txt", "S/x/y.txt"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.includeBase);
    const fs::path archive = Root() / (c.includeBase ? "with_base.zip" : "plain.zip");
    ASSERT_TRUE(ZipUtils::Zip((Root() / "S").string(), archive.string(), CompressionLevel::Optimal, c.includeBase));
    EXPECT_EQ(EntryNames(archive), c.names);
  }
  // A round trip gives the same files, contents and modification times (to the zip's 2 seconds).
  const auto written = fs::last_write_time(Root() / "S" / "x" / "y.txt");
  ASSERT_TRUE(ZipUtils::Extract((Root() / "plain.zip").string(), (Root() / "out").string()));
  // "x/" appears although the archive has no entry for it: extracting the file has to create its
  // parent folder.
  EXPECT_EQ(Listing(Root() / "out"), (std::set<std::string>{"e/", "top.txt", "x/", "x/y.txt"}));
  EXPECT_EQ(ReadFile(Root() / "out" / "x" / "y.txt"), "why");
  const auto restored = fs::last_write_time(Root() / "out" / "x" / "y.txt");
  EXPECT_LE(std::chrono::abs(restored - written), std::chrono::seconds(2));
  EXPECT_TRUE(logged.empty());
}

TEST_F(ZipUtilsTest, ZipNeverReplacesAnExistingFile) {
  Write("S/a.txt", "a");
  Write("taken.zip", "mine");
  EXPECT_FALSE(
      ZipUtils::Zip((Root() / "S").string(), (Root() / "taken.zip").string(), CompressionLevel::Optimal, false));
  EXPECT_EQ(ReadFile(Root() / "taken.zip"), "mine");
  ASSERT_EQ(logged.size(), 1u);
  // rfind from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(logged[0].rfind("ZipUtils::Zip, Failed zipping folder with message: ", 0), 0u) << logged[0];
}

// Entries that would land outside the destination, links and existing files are refused: Extract
// returns false, logs one line and writes nothing outside; entries before the bad one stay.
TEST_F(ZipUtilsTest, ExtractRefusesWhatWouldLandOutsideOrReplaceAFile) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    std::set<std::string> kept;  // what the destination holds afterwards
    bool ok = false;
  };
  const Case cases[] = {
      {"a climbing entry", {{"first.txt", "1"}, {"../x", "out"}}, {"first.txt"}},
      {"an absolute entry", {{"/etc/x", "out"}}, {}},
      {"a climbing entry in the middle", {{"a/../../x", "out"}}, {}},
      {"a symbolic link", {{"link", "/etc/passwd", true}}, {}},
      {"an existing file", {{"here.txt", "theirs"}}, {"here.txt"}},
      {"a name that climbs and comes back", {{"a/../b", "in"}}, {"b"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logged.clear();
    fs::remove_all(Root() / "dest");
    fs::remove_all(Root() / "x");
    // Two levels deep, so that "../x" and "a/../../x" would both land at dest/x, still inside the
    // test's own folder.
    const fs::path destination = Root() / "dest" / "inner";
    fs::create_directories(destination);
    // Has to follow the wipe of "dest" above and come before Extract.
    if (std::string(c.name) == "an existing file") Write("dest/inner/here.txt", "mine");
    const fs::path archive = Archive("case.zip", c.entries);
    EXPECT_EQ(ZipUtils::Extract(archive.string(), destination.string()), c.ok);
    EXPECT_EQ(Listing(destination), c.kept);
    // Listing the parent as well catches a file that escaped by one level: dest/x would show up as
    // an extra "x".
    EXPECT_EQ(Listing(Root() / "dest"), [&] {
      std::set<std::string> all{"inner/"};
      for (const auto& name : c.kept) all.insert("inner/" + name);
      return all;
    }());
    EXPECT_FALSE(fs::exists(Root() / "x"));
    if (std::string(c.name) == "an existing file") {
      EXPECT_EQ(ReadFile(destination / "here.txt"), "mine");
    }
    if (c.ok) {
      EXPECT_TRUE(logged.empty());
    } else {
      // An ASSERT, because the lines below index logged[0].
      ASSERT_EQ(logged.size(), 1u);
      EXPECT_EQ(logged[0].rfind("ZipUtils::Extract, Failed unzipping archive with message: ", 0), 0u) << logged[0];
      EXPECT_NE(logged[0].find(", Stack: "), std::string::npos) << logged[0];
    }
  }
}

TEST_F(ZipUtilsTest, AFolderLinkInsideTheDestinationDoesNotLeadOut) {
  fs::create_directories(Root() / "dest");
  fs::create_directories(Root() / "elsewhere");
  fs::create_directory_symlink(Root() / "elsewhere", Root() / "dest" / "door");
  // The name "door/x" has no ".." in it, so looking at the name alone would let it through; only
  // following the link shows that it leads to "elsewhere".
  const fs::path archive = Archive("door.zip", {{"door/x", "out"}});
  EXPECT_FALSE(ZipUtils::Extract(archive.string(), (Root() / "dest").string()));
  EXPECT_TRUE(fs::is_empty(Root() / "elsewhere"));
}

TEST_F(ZipUtilsTest, ExtractFromAStreamLeavesItReadable) {
  const fs::path archive = Archive("s.zip", {{"d/", ""}, {"d/a.txt", "alpha"}, {"b.txt", "beta"}});
  std::ifstream stream(archive, std::ios::binary);
  // Starting at 3 shows that Extract reads the archive from its beginning wherever the stream
  // stands, and then puts the position back.
  stream.seekg(3);
  ASSERT_TRUE(ZipUtils::Extract(stream, (Root() / "out").string()));
  EXPECT_EQ(Listing(Root() / "out"), (std::set<std::string>{"b.txt", "d/", "d/a.txt"}));
  EXPECT_EQ(ReadFile(Root() / "out" / "d" / "a.txt"), "alpha");
  EXPECT_TRUE(stream.good());
  EXPECT_EQ(stream.tellg(), 3);
  EXPECT_EQ(stream.get(), ReadFile(archive)[3]);

  std::istringstream garbage("not an archive");
  EXPECT_FALSE(ZipUtils::Extract(garbage, (Root() / "out2").string()));
  // One line in total, so the successful extraction above logged nothing.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].rfind("ZipUtils::Extract, Failed unzipping archive with message: ", 0), 0u);
  EXPECT_EQ(logged[0].find("Stack"), std::string::npos);
  EXPECT_TRUE(garbage.good());
}

// Archives past the game's caps on entries or uncompressed bytes are refused before anything is written.
TEST_F(ZipUtilsTest, ExtractRefusesArchivesPastTheCaps) {
  struct Case {
    const char* setting;
    int cap;
  };
  // Three entries exceed the cap of 2, and 6 + 6 + 1 = 13 bytes exceed the cap of 10.
  for (const Case c : {Case{ZipUtils::kMaxEntriesSetting, 2}, Case{ZipUtils::kMaxBytesSetting, 10}}) {
    SCOPED_TRACE(c.setting);
    logged.clear();
    // Otherwise the entry cap of 2 would still hold in the second case and refuse the archive
    // before the byte cap was put to the test.
    engine->gameSettings().ClearOverrides();
    engine->gameSettings().SetOverride(c.setting, c.cap);
    const fs::path archive = Archive("big.zip", {{"a", "123456"}, {"b", "123456"}, {"c", "1"}});
    const fs::path out = Root() / ("out_" + std::string(c.setting));
    EXPECT_FALSE(ZipUtils::Extract(archive.string(), out.string()));
    // Even "a", which fits both caps by itself, must not be written.
    EXPECT_TRUE(Listing(out).empty());
    EXPECT_EQ(logged.size(), 1u);
  }
}

TEST_F(ZipUtilsTest, TheThrowingFormsNameTheMissingArgument) {
  EXPECT_THROW(ZipUtils::ExtractRelativeToDirectory(nullptr, "x"), std::invalid_argument);
  EXPECT_THROW(ZipUtils::ExtractToFile(nullptr, "x", false), std::invalid_argument);
  // Held in a variable because the entry passed below belongs to it.
  const auto archive = ZipArchive::Open(Archive("one.zip", {{"a", "1"}}).string());
  try {
    ZipUtils::ExtractRelativeToDirectory(&archive->entries()[0], "");
    // Reached only if nothing was thrown.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "_destination_directory_name");
  }
}

}  // namespace
