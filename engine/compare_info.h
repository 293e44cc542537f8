#pragma once

#include <memory>
#include <string_view>

namespace engine {

class CultureInfo;

// The text order of a culture (its collation rules): "écran" sorts between "e" and "f" in English,
// "öl" after "z" in Swedish. Build one per sort; the invariant culture uses the root rules. Texts are
// UTF-8. Any thread, one object per thread.
class CompareInfo {
 public:
  explicit CompareInfo(const CultureInfo& culture);
  ~CompareInfo();
  CompareInfo(const CompareInfo&) = delete;
  CompareInfo& operator=(const CompareInfo&) = delete;

  // Below 0 when `a` sorts first, 0 when the culture ranks both alike, above 0 otherwise.
  int Compare(std::string_view a, std::string_view b) const;

 private:
  struct Rules;
  std::unique_ptr<Rules> rules_;
};

}  // namespace engine
