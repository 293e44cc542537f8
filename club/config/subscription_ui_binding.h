#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/type_builder.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Kestrova::Subscription::Config {

enum class SubscriptionUIBindingObjectType { Text = 0, TextColor = 1, ImageColor = 2 };

// One club text or colour bound to a screen element, by key.
struct SubscriptionUIBindingData {
  std::string binding;
  SubscriptionUIBindingObjectType object_type = SubscriptionUIBindingObjectType::Text;

  static void Describe(engine::RecordBuilder<SubscriptionUIBindingData>& d) {
    d.Field("binding", &SubscriptionUIBindingData::binding)
        .Field("object_type", &SubscriptionUIBindingData::object_type);
  }
};

// Puts the club's current texts and colours on its object's text and image when it is created: a
// text with its backslash escapes resolved (an empty one leaves the designed text), a colour when
// the value is an HTML colour.
class SubscriptionUIBinding : public engine::Component {
  ENGINE_CLASS(SubscriptionUIBinding, engine::Component)

 public:
  std::vector<SubscriptionUIBindingData> bindings;

  static void Describe(engine::ComponentBuilder<SubscriptionUIBinding>& d) {
    d.Field("bindings", &SubscriptionUIBinding::bindings);
  }

  void GetUIComponents();
  void ApplyBindingValue();

 protected:
  void OnCreate() override;

 private:
  engine::Handle<engine::Text> text_;
  engine::Handle<engine::Image> image_;
};

}  // namespace Kestrova::Subscription::Config
