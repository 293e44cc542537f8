// Scene-completion actions of the play object: rules that show, hide, lock or unlock it once chosen
// scenes are completed. Each rule pairs a list of scene references with an action word. A rule's key
// per scene moves forward from absent to "true" (the scene was completed), "unlocked" (an object has
// seen it) and the action word (a rule of that word has counted it).

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "core/saved_data.h"
#include "framework/play_obj.h"

namespace Vantor {

namespace {

using Kestrova::SavedData;

enum Word { SHOW, HIDE, LOCK, UNLOCK, HARD_SHOW, HARD_HIDE, WORD_COUNT, UNKNOWN = WORD_COUNT };

constexpr std::array<const char*, WORD_COUNT> kWords = {"show", "hide", "lock", "unlock", "hard_show", "hard_hide"};
constexpr const char* kCompleted = "true";
constexpr const char* kSeen = "unlocked";

Word WordOf(const std::string& text) {
  for (int i = 0; i < WORD_COUNT; ++i)
    if (text == kWords[static_cast<std::size_t>(i)]) return static_cast<Word>(i);
  return UNKNOWN;
}

void RemoveAll(std::string& text, std::string_view part) {
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

// The scene ids of a ";"-separated list of "[scene_id:N]" references. Empty, zero and malformed
// references are skipped.
std::vector<int> SceneIds(const std::string& list) {
  std::vector<int> ids;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    std::string reference = list.substr(start, end - start);
    RemoveAll(reference, "[scene_id:");
    RemoveAll(reference, "]");
    const auto first = reference.find_first_not_of(" \t");
    const auto last = reference.find_last_not_of(" \t");
    if (first != std::string::npos) {
      std::string_view digits(reference.data() + first, last - first + 1);
      if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
      int id = 0;
      const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
      if (error == std::errc() && ptr == digits.data() + digits.size() && id != 0) ids.push_back(id);
    }
    start = end + 1;
  }
  return ids;
}

// The run of the rules over one object.
class CompletionRun {
 public:
  explicit CompletionRun(PlayObj& obj) : obj_(obj) {
    const std::size_t rules = std::min(obj.actionOnSceneCompleteSCENES.size(), obj.actionOnSceneCompleteACTIONS.size());
    for (std::size_t i = 0; i < rules; ++i) {
      const Word word = WordOf(obj.actionOnSceneCompleteACTIONS[i]);
      words_.push_back(word);
      if (word != UNKNOWN) ++remaining_[word];
    }
    hardShowRules_ = remaining_[HARD_SHOW];
  }

  void Run() {
    if (remaining_[HARD_SHOW] > 0 || remaining_[HARD_HIDE] > 0) HardPhase();
    PlainPhase();
  }

 private:
  // The key of a rule's scene, with the rule's own word (also when it is not one of ours).
  std::string Key(int sceneId, std::size_t rule) const {
    return "scene_completed_" + std::to_string(sceneId) + "_res_" + std::to_string(obj_.imgID) + "_action_" +
           obj_.actionOnSceneCompleteACTIONS[rule] + obj_.objectID;
  }

  static bool Matches(const std::string& state, Word word) { return state == kSeen || state == kWords[word]; }

  // Counts a completed scene for the word once; the rule's word takes over a seen key. True when the
  // word has now counted as many scenes as it has rules.
  bool Count(int sceneId, Word word, const std::string& key, const std::string& state) {
    auto& counted = counted_[word];
    if (std::find(counted.begin(), counted.end(), sceneId) == counted.end()) {
      counted.push_back(sceneId);
      if (state == kSeen) SavedData::SetString(key, kWords[word]);
      --remaining_[word];
    }
    return remaining_[word] == 0;
  }

  void Hide() {
    obj_.SetVisible(false);
    obj_.hiddenObject = true;
  }
  void Show() {
    obj_.SetVisible(true);
    obj_.hiddenObject = false;
  }
  void ShowLock(bool show) {
    if (auto* badge = obj_.sceneLock.get()) badge->SetActive(show);
  }

  void HardPhase() {
    const bool bothHard = remaining_[HARD_SHOW] > 0 && remaining_[HARD_HIDE] > 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      const Word word = words_[i];
      if (word != HARD_SHOW && word != HARD_HIDE) continue;
      for (const int id : SceneIds(obj_.actionOnSceneCompleteSCENES[i])) {
        const std::string key = Key(id, i);
        std::string state = SavedData::GetString(key, "");
        if (state == kCompleted) {
          SavedData::SetString(key, kSeen);
          state = kSeen;
        }
        const bool matching = Matches(state, word);
        if (word == HARD_HIDE) {
          if (!matching) continue;
          if (Count(id, word, key, state)) {
            Hide();
            hardHidden_ = true;
            break;
          }
        } else {
          if (!matching) {
            if (bothHard) Hide();
            continue;
          }
          if (Count(id, word, key, state)) Show();
          break;  // one completed scene settles a hard show rule
        }
      }
    }
  }

  void PlainPhase() {
    // A hard-hidden object that hard rules may show again forgets its plain completions.
    const bool suppress = hardHidden_ && hardShowRules_ > 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      const Word word = words_[i];
      if (word == HARD_SHOW || word == HARD_HIDE) continue;
      for (const int id : SceneIds(obj_.actionOnSceneCompleteSCENES[i])) {
        const std::string key = Key(id, i);
        std::string state = SavedData::GetString(key, "");
        if (state == kCompleted) {
          if (suppress) {
            SavedData::SetString(key, "");
            continue;
          }
          SavedData::SetString(key, kSeen);
          state = kSeen;
        } else if (suppress) {
          continue;
        }
        if (Apply(word, id, key, state)) break;
      }
    }
  }

  // One scene of a plain rule; true when the rule is settled and the next rule follows.
  bool Apply(Word word, int id, const std::string& key, const std::string& state) {
    const bool matching = word != UNKNOWN && Matches(state, word);
    switch (word) {
      case HIDE:
        if (matching && Count(id, word, key, state)) {
          Hide();
          return true;
        }
        return false;
      case SHOW:
        if (shownByPlain_ || hardHidden_) return false;
        if (!matching) {
          Hide();
          return false;
        }
        if (Count(id, word, key, state)) {
          Show();
          shownByPlain_ = true;
          return true;
        }
        return false;
      case UNLOCK:
        if (!matching) {
          ShowLock(true);
          return false;
        }
        if (Count(id, word, key, state)) {
          ShowLock(false);
          return true;
        }
        return false;
      case LOCK:
        if (matching && Count(id, word, key, state)) {
          ShowLock(true);
          return true;
        }
        return false;
      default:
        return false;
    }
  }

  PlayObj& obj_;
  std::vector<Word> words_;
  std::array<int, WORD_COUNT> remaining_{};
  std::array<std::vector<int>, WORD_COUNT> counted_{};
  int hardShowRules_ = 0;
  bool hardHidden_ = false;
  bool shownByPlain_ = false;
};

}  // namespace

void PlayObj::ActionWhenSceneIsCompleted() {
  if (!m_spriteRenderer && !m_meshRenderer) return;
  if (actionOnSceneCompleteSCENES.empty()) return;
  CompletionRun(*this).Run();
}

}  // namespace Vantor
