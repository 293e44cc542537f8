#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/method_arg.h"

namespace engine {

// A call made when an animation passes a time: the method `functionName` is sent to the animated
// object with one argument (the text when given, else the float when given, else the int, else none).
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
  bool hasString = false, hasFloat = false, hasInt = false;

  MethodArg argument() const;
  // {"time": 0.5, "function": "OnStep", "string": "left" | "float": 1.5 | "int": 2}
  static AnimationEvent FromJson(const nlohmann::json& data);
  static std::vector<AnimationEvent> ListFromJson(const nlohmann::json& data);
};

}  // namespace engine
