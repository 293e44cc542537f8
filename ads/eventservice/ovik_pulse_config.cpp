/*
 * Turns the service's reply into a configuration and hands its burst limit down to the rules.
 * UpdateEventThrottling changes the parsed rules in place, so it belongs after Parse.
 */
#include "ads/eventservice/ovik_pulse_config.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/config/config_reader.h"

namespace Kestrova::OvikPulsePackage {

OvikPulseConfig OvikPulseConfig::Parse(const std::string& text, std::vector<std::string>* problems) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(std::string("the configuration is no JSON: ") + e.what());
  }
  // An array or a bare number parses as valid JSON too, so this check is what guarantees
  // ReadRecord an object.
  if (!document.is_object()) throw std::runtime_error("the configuration is no JSON object");
  OvikPulseConfig config;
  ConfigReader(problems).ReadRecord(document, config);
  return config;
}

void OvikPulseConfig::UpdateEventThrottling() {
  if (!eventThrottlingEnabled) return;
  auto apply = [this](std::vector<EventConfig>& rules) {
    for (EventConfig& rule : rules) rule.SetThrottlingParameters(eventThrottlingWindow, eventThrottlingThreshold);
  };
  if (defaultEvents) apply(*defaultEvents);
  apply(customEvents);
}

}  // namespace Kestrova::OvikPulsePackage
