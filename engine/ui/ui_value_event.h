#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/callback_list.h"
#include "engine/math/vector2.h"
#include "engine/method_arg.h"
#include "engine/scene_event.h"

namespace engine {

// A widget's value-changed event: calls wired in scene data like SceneEvent's (a call without an
// "arg" receives the new value when the value is a bool, int, float or string), plus listeners
// added in code that receive the value. A listener or call that throws is logged through the engine
// and the rest still run.
template <class T>
class UiValueEvent {
 public:
  void Invoke(const T& value) const {
    for (const auto& call : std::vector<SceneEventCall>(calls)) {
      if (!call.argument.empty()) detail::InvokeSceneCall(call, call.argument);
      else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                         std::is_same_v<T, std::string>)
        detail::InvokeSceneCall(call, MethodArg(value));
      else detail::InvokeSceneCall(call, MethodArg());
    }
    listeners_.RaiseGuarded(detail::ReportListenerFailure, value);
  }
  int AddListener(std::function<void(const T&)> listener) { return listeners_.Add(std::move(listener)); }
  void RemoveListener(int id) { listeners_.Remove(id); }
  void RemoveAllListeners() { listeners_.Clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  std::vector<SceneEventCall> calls;

 private:
  CallbackList<const T&> listeners_;
};

template <class T>
struct FieldCodec<UiValueEvent<T>> {
  static void Read(const nlohmann::json& v, UiValueEvent<T>& out, DataReader& r) {
    SceneEvent e;
    FieldCodec<SceneEvent>::Read(v, e, r);
    out.calls = std::move(e.calls);
  }
  static void Write(const UiValueEvent<T>& in, nlohmann::json& out, DataWriter& w) {
    SceneEvent e;
    e.calls = in.calls;
    FieldCodec<SceneEvent>::Write(e, out, w);
  }
};

}  // namespace engine
