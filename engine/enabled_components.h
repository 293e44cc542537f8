#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/engine_module.h"
#include "engine/handle.h"

namespace engine {

class Engine;

// The enabled components of one class in an engine, in creation order (the order a scan of every
// component gives), kept by the components' OnEnabled/OnDisabled so that finding them does not scan
// every component. Components created later join at the end; a removal only marks its entry, and the
// list is compacted once half of it is marked, so enabling and disabling many stay cheap.
template <class T>
class EnabledComponents : public EngineModule {
 public:
  explicit EnabledComponents(Engine&) {}

  void Add(T& component) {
    const std::uint64_t serial = component.serial();
    auto at = Find(serial);
    if (at != entries_.end() && at->serial == serial) {
      if (!at->live) {
        at->handle = component.template HandleAs<T>();
        at->live = true;
        --removed_;
      }
      return;
    }
    entries_.insert(at, Entry{serial, component.template HandleAs<T>(), true});
  }
  void Remove(T& component) {
    auto at = Find(component.serial());
    if (at == entries_.end() || at->serial != component.serial() || !at->live) return;
    at->live = false;
    at->handle = Handle<T>();
    if (++removed_ * 2 > entries_.size()) {
      std::erase_if(entries_, [](const Entry& e) { return !e.live; });
      removed_ = 0;
    }
  }
  // Calls f(T&) for each live entry, in order. f may enable or disable components of the class: the
  // walk goes by index, so a change under it is safe (components created meanwhile join at the end).
  template <class F>
  void ForEach(F&& f) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (!entries_[i].live) continue;
      if (T* c = entries_[i].handle.get()) f(*c);
    }
  }
  // Live entries only.
  std::vector<T*> items() const {
    std::vector<T*> out;
    out.reserve(entries_.size() - removed_);
    ForEach([&](T& c) { out.push_back(&c); });
    return out;
  }

 private:
  struct Entry {
    std::uint64_t serial;
    Handle<T> handle;
    bool live;
  };
  typename std::vector<Entry>::iterator Find(std::uint64_t serial) {
    if (entries_.empty() || entries_.back().serial < serial) return entries_.end();
    return std::lower_bound(entries_.begin(), entries_.end(), serial,
                            [](const Entry& e, std::uint64_t s) { return e.serial < s; });
  }

  std::vector<Entry> entries_;
  std::size_t removed_ = 0;
};

}  // namespace engine
