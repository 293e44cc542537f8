#pragma once

#include "engine/component.h"

namespace engine {

class Object;

// Copies every data field of `from` (its bases' first) onto `to`, which must be of the same run-time
// class. References to objects, components and assets stay references to the same targets. False
// (and nothing copied) when the classes differ or the class is not registered.
bool CopyDataFields(const Component& from, Component& to);

// Adds to `target` a new component of the run-time class of `from`, its data fields set before its
// creation hook runs, then `from`'s enabled flag. Null (and a log line) for an unregistered class.
Component* AddDataCopy(const Component& from, Object& target);

}  // namespace engine
