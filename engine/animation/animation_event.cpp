/*
 * Reads timed events from JSON and picks the single argument an event sends. ListFromJson passes
 * its entries through FromJson, so one malformed event fails the whole list.
 */
#include "engine/animation/animation_event.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

MethodArg AnimationEvent::argument() const {
  if (hasString) return MethodArg(stringParameter);
  if (hasFloat) return MethodArg(floatParameter);
  if (hasInt) return MethodArg(intParameter);
  return {};
}

AnimationEvent AnimationEvent::FromJson(const nlohmann::json& data) {
  if (!data.is_object() || !data.contains("function")) throw std::runtime_error("event without \"function\": " + data.dump());
  AnimationEvent e;
  e.time = data.value("time", 0.0f);
  e.functionName = data["function"].get<std::string>();
  // The flags record that a key was present, so an empty text or a zero is still sent as an
  // argument.
  if (data.contains("string")) e.hasString = true, e.stringParameter = data["string"].get<std::string>();
  if (data.contains("float")) e.hasFloat = true, e.floatParameter = data["float"].get<float>();
  if (data.contains("int")) e.hasInt = true, e.intParameter = data["int"].get<int>();
  return e;
}

std::vector<AnimationEvent> AnimationEvent::ListFromJson(const nlohmann::json& data) {
  std::vector<AnimationEvent> out;
  if (data.is_array())
    for (const auto& e : data) out.push_back(FromJson(e));
  // A stable sort keeps events with equal times in the order they were listed.
  std::stable_sort(out.begin(), out.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return out;
}

}  // namespace engine
