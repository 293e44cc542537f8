/*
 * Reads the folder table of README.md into a map of rules and scans the source tree for quoted
 * includes that break them. The folder of the including file picks the rule, the folder the
 * include resolves to is checked against it, and angle-bracket includes are left alone. Breaches
 * and folders without a row are gathered during the scan and reported together at the end, so one
 * run shows the whole list. A second test checks the folder naming and the allow logic on
 * hand-made rules, without touching the disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Every #include of the tree goes a way the README's Layout allows. The table there is the rule:
// one row per folder, `| `folder/` | `other/`, ... |`; "everything" allows every folder, "everything
// but `x/`" every folder but those named. Each sub-folder of `templates/` is a folder of its own
// (`templates/*/`), so one template folder reaches another only if the table says so.

namespace {

namespace fs = std::filesystem;

// The environment variable wins; without it the test has to be started from the source root, since
// README.md is looked up there.
fs::path SourceDir() {
  const char* source = std::getenv("GAME_SOURCE_DIR");
  return source ? fs::path(source) : fs::current_path();
}

// "templates/play/x.h" -> "templates/play/"; "core/tools/x.h" -> "core/"; "x.h" -> "".
std::string FolderOf(const std::string& relative) {
  const auto slash = relative.find('/');
  if (slash == std::string::npos) return "";
  const std::string top = relative.substr(0, slash + 1);
  if (top != "templates/") return top;
  const auto second = relative.find('/', slash + 1);
  // A file straight inside templates/ has no second slash and keeps "templates/";
  // "templates/play/a/x.h" is cut to "templates/play/".
  return second == std::string::npos ? top : relative.substr(0, second + 1);
}

// A default rule lists nothing and so permits includes within the folder itself only.
struct Rule {
  bool everything = false;
  std::set<std::string> folders;  // allowed, or (with everything) refused
};

// The rows of the README's include table, by folder.
std::map<std::string, Rule> ReadTable(std::string* error) {
  std::ifstream in(SourceDir() / "README.md");
  if (!in) {
    *error = "README.md not found under " + SourceDir().string();
    return {};
  }
  std::map<std::string, Rule> table;
  // The first group is the folder in backticks, the second the whole next cell. A separator row
  // such as |---|---| does not match and is skipped below.
  const std::regex row(R"(^\|\s*`([a-z_/*]+)`\s*\|([^|]*)\|)");
  const std::regex folder("`([a-z_/*]+/)`");
  std::string line;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (line.rfind("| Folder | May include", 0) == 0) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    // The table ends at the first line without a leading bar, so later tables in the README are
    // not read.
    if (line.rfind("|", 0) != 0) break;
    std::smatch m;
    if (!std::regex_search(line, m, row)) continue;
    Rule rule;
    const std::string allowed = m[2];
    // "everything but `x/`" sets the flag and also puts x/ into the set, which turns the set into
    // a list of exceptions.
    rule.everything = allowed.find("everything") != std::string::npos;
    for (std::sregex_iterator it(allowed.begin(), allowed.end(), folder), end; it != end; ++it)
      rule.folders.insert((*it)[1]);
    table[m[1]] = rule;
  }
  if (table.empty()) *error = "README.md has no table starting with \"| Folder | May include\"";
  return table;
}

// The result points into the table, so the table must outlive it; null means that no row applies.
const Rule* RuleFor(const std::map<std::string, Rule>& table, const std::string& folder) {
  auto it = table.find(folder);
  // An exact row beats the wildcard. The bare "templates/" also falls back to the wildcard row.
  if (it == table.end() && folder.rfind("templates/", 0) == 0) it = table.find("templates/*/");
  return it == table.end() ? nullptr : &it->second;
}

bool Allows(const Rule& rule, const std::string& from, const std::string& to) {
  if (to == from) return true;
  const bool named = rule.folders.count(to) > 0;
  return rule.everything ? !named : named;
}

// The folder an include names: beside the including file first, else from the source root.
std::string TargetFolder(const fs::path& file, const std::string& included, const std::string& fromFolder) {
  // A file beside the including one is found first, so a bare name such as "x.h" counts as the
  // same folder and not as the root.
  if (fs::exists(file.parent_path() / included)) return fromFolder;
  return FolderOf(included);
}

TEST(IncludeDirection, EveryIncludeGoesAWayTheLayoutAllows) {
  std::string error;
  const auto table = ReadTable(&error);
  ASSERT_TRUE(error.empty()) << error;

  const fs::path root = SourceDir();
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> refused;
  std::set<std::string> unknownFolders;
  int checked = 0;
  for (const auto& top : fs::directory_iterator(root)) {
    const std::string name = top.path().filename().string();
    // Hidden folders and build output are skipped, and files lying directly in the root are not
    // scanned.
    if (!top.is_directory() || name.empty() || name[0] == '.' || name.rfind("build", 0) == 0) continue;
    for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      const std::string relative = fs::relative(entry.path(), root).generic_string();
      const std::string from = FolderOf(relative);
      const Rule* rule = RuleFor(table, from);
      if (!rule) {
        unknownFolders.insert(from);
        continue;
      }
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        ++checked;
        const std::string to = TargetFolder(entry.path(), m[1], from);
        // An empty target is a header in the root, which has no row and may be included from
        // anywhere.
        if (to.empty() || Allows(*rule, from, to)) continue;
        refused.push_back(relative + ":" + std::to_string(number) + ": " + from + " may not include " + to + " (" +
                          std::string(m[1]) + ")");
      }
    }
  }
  std::ostringstream report;
  for (const auto& folder : unknownFolders)
    report << "folder " << folder << " has no row in the README's include table\n";
  for (const auto& line : refused) report << line << "\n";
  // A wrong root would find no includes and no breaches; this keeps such a run from passing.
  EXPECT_GT(checked, 0) << "no source files found under " << root;
  EXPECT_TRUE(unknownFolders.empty() && refused.empty()) << report.str();
}

// The reading of the table itself, on a table of the test's own shape.
TEST(IncludeDirection, FoldersAreTopLevelExceptEachTemplate) {
  EXPECT_EQ(FolderOf("core/tools/ovik_tools.h"), "core/");
  EXPECT_EQ(FolderOf("templates/play/template25.h"), "templates/play/");
  EXPECT_EQ(FolderOf("templates/x.h"), "templates/");
  EXPECT_EQ(FolderOf("play_obj.h"), "");

  Rule some;
  some.folders = {"engine/", "core/"};
  EXPECT_TRUE(Allows(some, "ads/", "core/"));
  EXPECT_TRUE(Allows(some, "ads/", "ads/"));
  EXPECT_FALSE(Allows(some, "ads/", "framework/"));
  Rule allBut;
  allBut.everything = true;
  allBut.folders = {"platform/"};
  EXPECT_TRUE(Allows(allBut, "apps/", "framework/"));
  EXPECT_FALSE(Allows(allBut, "apps/", "platform/"));
  Rule templateRule;
  templateRule.folders = {"framework/"};
  EXPECT_TRUE(Allows(templateRule, "templates/play/", "templates/play/"));
  EXPECT_FALSE(Allows(templateRule, "templates/play/", "templates/dressup/"));
}

}  // namespace
