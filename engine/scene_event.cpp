/*
 * Connects events declared in scene data to component methods found by name. Reading fills the
 * call list at once but leaves the targets to the reader's reference resolution, where the method
 * is also checked to exist. Invoke runs the data-defined calls in list order and then the
 * listeners added in code. Exceptions from either kind are reported to the engine and do not stop
 * the rest.
 */
#include "engine/scene_event.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"

namespace engine {

namespace {

// Uses the same filter as InvokeSceneCall, so a call accepted on loading matches at least one
// component at that time. An empty `type` accepts any class.
bool HasMethod(const Object& object, const std::string& type, const std::string& method) {
  for (const auto& c : object.components()) {
    const auto* info = ComponentRegistry::Get().InfoOf(*c);
    if (!info || (!type.empty() && info->name != type)) continue;
    if (info->FindMethod(method)) return true;
  }
  return false;
}

}  // namespace

namespace detail {

void InvokeSceneCall(const SceneEventCall& call, const MethodArg& arg) {
  Object* target = call.target.get();
  if (!target) return;
  // The copied list keeps the components alive and the loop valid if a called method adds or
  // removes some. Each match is called, not just the first.
  for (const auto& c : std::vector<std::shared_ptr<Component>>(target->components())) {
    if (c->IsRemoved()) continue;
    const auto* info = ComponentRegistry::Get().InfoOf(*c);
    if (!info || (!call.type.empty() && info->name != call.type)) continue;
    const auto* m = info->FindMethod(call.method);
    if (!m) continue;
    try {
      m->call(*c, arg);
    } catch (...) {
      Engine::Current().ReportException(std::string(c->ClassName()) + "." + call.method, std::current_exception());
    }
  }
}

void ReportListenerFailure(std::exception_ptr failure) {
  Engine::Current().ReportException("event listener", std::move(failure));
}

}  // namespace detail

void SceneEvent::Invoke() const {
  // Iterates over a copy, since a called method may change `calls`.
  for (const auto& call : std::vector<SceneEventCall>(calls)) detail::InvokeSceneCall(call, call.argument);
  listeners_.RaiseGuarded(detail::ReportListenerFailure);
}

void FieldCodec<SceneEvent>::Read(const nlohmann::json& v, SceneEvent& out, DataReader& r) {
  out.calls.clear();
  if (v.is_null()) return;
  if (!v.is_array()) r.Fail("expected a list of calls [{\"target\": ..., \"method\": ...}]");
  // Sized once up front: the callbacks below keep references to elements, and growing the vector
  // would invalidate them. For the same reason `out.calls` must stay untouched until the
  // references are resolved.
  out.calls.resize(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    FieldScope scope(r, "[" + std::to_string(i) + "]");
    const auto& entry = v[i];
    if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string() || !entry.contains("target"))
      r.Fail("a call needs a \"target\" and a \"method\"");
    SceneEventCall& call = out.calls[i];
    call.method = entry["method"].get<std::string>();
    call.type = entry.value("type", std::string());
    if (entry.contains("arg")) {
      const auto& arg = entry["arg"];
      if (arg.is_boolean()) call.argument = MethodArg(arg.get<bool>());
      else if (arg.is_number_integer()) call.argument = MethodArg(arg.get<int>());
      else if (arg.is_number()) call.argument = MethodArg(arg.get<float>());
      else if (arg.is_string()) call.argument = MethodArg(arg.get<std::string>());
      else r.Fail("an argument is a flag, a number or a text");
    }
    const std::string method = call.method;
    const std::string type = call.type;
    r.ResolveObject(entry["target"], [&call, method, type](const std::shared_ptr<Object>& target) {
      // A null target passes and leaves an empty handle, which InvokeSceneCall skips.
      if (target && !HasMethod(*target, type, method))
        throw SceneDataError("no component of the target '" + target->name() + "' has the method '" + method + "'");
      call.target = Handle<Object>(target);
    });
  }
}

void FieldCodec<SceneEvent>::Write(const SceneEvent& in, nlohmann::json& out, DataWriter& w) {
  out = nlohmann::json::array();
  for (const auto& call : in.calls) {
    nlohmann::json entry;
    entry["target"] = w.ObjectRef(call.target.get());
    entry["method"] = call.method;
    if (!call.type.empty()) entry["type"] = call.type;
    const auto& value = call.argument.value();
    // If the argument holds none of these types, "arg" is left out, and reading it back gives a
    // default argument.
    if (std::holds_alternative<bool>(value)) entry["arg"] = std::get<bool>(value);
    else if (std::holds_alternative<int>(value)) entry["arg"] = std::get<int>(value);
    else if (std::holds_alternative<float>(value)) entry["arg"] = std::get<float>(value);
    else if (std::holds_alternative<std::string>(value)) entry["arg"] = std::get<std::string>(value);
    out.push_back(std::move(entry));
  }
}

}  // namespace engine
