#pragma once

#include <string>

namespace engine {

// Where an animator stands on one layer: the state, its length and the time in it as a fraction of
// the length (1 at the end of the first pass; repeating states count on past 1, finished states stay
// at their end).
struct AnimatorStateInfo {
  std::string name;
  float length = 0;
  float normalizedTime = 0;
  bool loop = false;
  bool IsName(const std::string& stateName) const { return name == stateName; }
};

}  // namespace engine
