#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Kestrova::DeepLinking {

class IDeepLinkController;

// One handler method of a controller: its parameters (names and type names) and how it is called.
struct DLMethod {
  struct Parameter {
    std::string name;
    std::string type_name;
  };
  // Told of a value that does not convert: the parameter's name, its type's name and the reason.
  using ErrorSink = std::function<void(const std::string& parameter, const std::string& type, const std::string& reason)>;
  // Calls the method on the controller with, per parameter in order, the link's undecoded value or
  // none (the parameter then gets its type's default, as it does after a conversion error).
  using Invoker = std::function<void(IDeepLinkController& controller, const std::vector<std::optional<std::string>>& values,
                                     const ErrorSink& on_error)>;

  std::string name;
  std::vector<Parameter> parameters;
  Invoker invoke;
};

}  // namespace Kestrova::DeepLinking
