/*
 * Wraps typed controller methods in callables that take optional texts, so the link manager can
 * call them without knowing their signatures. Route records names and types and builds the
 * callable; when invoked, it converts each value in Bind and then calls the method once. A missing
 * or unconvertible value becomes the type's default, and the call still goes ahead.
 */
#pragma once

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/deep_linking/dl_method.h"
#include "core/deep_linking/dl_route_attribute.h"
#include "core/deep_linking/dl_value_converter.h"
#include "engine/percent_encoding.h"

namespace Kestrova::DeepLinking {

// The handler methods a controller declares, in declaration order:
//   void DeclareRoutes(DLRoutes& routes) override {
//     routes.Route("open", "Open", &ShopLinks::Open, {"item", "count"});
//   }
// The names bind the link's query parameters (exactly, case-sensitive) to the method's parameters.
class DLRoutes {
 public:
  struct Handler {
    DLRouteAttribute route_attribute;
    DLMethod method;
  };

  template <class C, class... Args>
  DLRoutes& Route(std::string route, std::string method_name, void (C::*method)(Args...),
                  const std::array<const char*, sizeof...(Args)>& parameter_names) {
    DLMethod declared;
    declared.name = std::move(method_name);
    std::vector<std::string> names(parameter_names.begin(), parameter_names.end());
    // The comma fold below runs left to right, so each name meets the argument type at its
    // position.
    std::size_t index = 0;
    ((declared.parameters.push_back({names[index++], std::string(DLValueConverter<std::decay_t<Args>>::TypeName())})), ...);
    declared.invoke = [method, names](IDeepLinkController& controller, const std::vector<std::optional<std::string>>& values,
                                      const DLMethod::ErrorSink& on_error) {
      // The callable receives only the interface; a controller of another class is left uncalled.
      C* self = dynamic_cast<C*>(&controller);
      if (!self) return;
      Call(self, method, values, names, on_error, std::index_sequence_for<Args...>{});
    };
    handlers_.push_back({DLRouteAttribute{std::move(route)}, std::move(declared)});
    return *this;
  }

  const std::vector<Handler>& handlers() const { return handlers_; }

 private:
  template <class T>
  static void Bind(T& out, const std::optional<std::string>& raw, const std::string& name, const DLMethod::ErrorSink& on_error) {
    // The value keeps what the tuple's initialisation gave it, such as 0, false or an empty text.
    if (!raw) return;
    try {
      // Decoding comes before conversion, so for an array parameter "a%3Bb" becomes "a;b" and
      // splits into two elements.
      out = DLValueConverter<T>::Convert(engine::PercentEncoding::UnescapeDataString(*raw));
    } catch (const std::exception& e) {
      out = T{};
      on_error(name, std::string(DLValueConverter<T>::TypeName()), e.what());
    }
  }

  template <class C, class... Args, std::size_t... I>
  static void Call(C* self, void (C::*method)(Args...), const std::vector<std::optional<std::string>>& values,
                   const std::vector<std::string>& names, const DLMethod::ErrorSink& on_error, std::index_sequence<I...>) {
    // Holds the values themselves, so a method taking const references can refer to them
    // throughout the call.
    std::tuple<std::decay_t<Args>...> args{};
    (Bind(std::get<I>(args), I < values.size() ? values[I] : std::nullopt, names[I], on_error), ...);
    std::apply([&](auto&... a) { (self->*method)(a...); }, args);
  }

  std::vector<Handler> handlers_;
};

}  // namespace Kestrova::DeepLinking
