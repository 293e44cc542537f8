#pragma once

#include <algorithm>
#include <vector>

#include "engine/engine_module.h"
#include "engine/handle.h"

namespace engine {

class Engine;

// The enabled components of one class in an engine, in creation order (the order a scan of every
// component gives), kept by the components' OnEnabled/OnDisabled so that finding them does not scan
// every component.
template <class T>
class EnabledComponents : public EngineModule {
 public:
  explicit EnabledComponents(Engine&) {}

  void Add(T& component) {
    for (auto& h : entries_)
      if (h.get() == &component) return;
    entries_.push_back(component.template HandleAs<T>());
    std::stable_sort(entries_.begin(), entries_.end(), [](const Handle<T>& a, const Handle<T>& b) {
      return (a ? a->serial() : 0) < (b ? b->serial() : 0);
    });
  }
  void Remove(T& component) {
    std::erase_if(entries_, [&](const Handle<T>& h) { return !h || h.get() == &component; });
  }
  // Live entries only.
  std::vector<T*> items() const {
    std::vector<T*> out;
    out.reserve(entries_.size());
    for (const auto& h : entries_)
      if (T* c = h.get()) out.push_back(c);
    return out;
  }

 private:
  std::vector<Handle<T>> entries_;
};

}  // namespace engine
