#pragma once

#include <initializer_list>
#include <vector>

#include "engine/math/keyframe.h"

namespace engine {

// Value over time given by keys, with cubic Hermite segments between them. Outside the keys the
// curve holds the first or last value.
class AnimationCurve {
public:
    // Sorted by time. Code that edits this directly must keep it sorted.
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> ks);

    // Inserts a key in time order and returns its index; -1 if a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    void RemoveKey(int index);
    int length() const { return static_cast<int>(keys.size()); }

    // 0 for an empty curve.
    float Evaluate(float time) const;

    // Straight line between the two points.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: slow start, slow finish.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
};

}  // namespace engine
