/*
 * Samples colour and alpha as separate key tracks through one shared blend, so the alpha inside a
 * colour key is replaced.
 */
#include "engine/particles/gradient.h"

#include <algorithm>

namespace engine {

namespace {
template <class Key, class Value, class Get>
Value Blend(std::vector<Key> keys, float time, Value fallback, Get get) {
  if (keys.empty()) return fallback;
  // Sorts a copy, so keys may be stored in any order. Those with equal times keep theirs.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  if (time <= keys.front().time) return get(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (time <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      // Keys at 0.2 and 0.6 with time 0.3 give t = 0.25.
      const float t = span > 0 ? (time - keys[i - 1].time) / span : 1.0f;
      return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * t;
    }
  }
  return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
  Color c = Blend(colorKeys, time, Color::White(), [](const GradientColorKey& k) { return k.color; });
  c.a = Blend(alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return c;
}

}  // namespace engine
