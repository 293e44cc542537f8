/*
 * Looks up each binding's value by key and puts it on the text or image of the same object.
 * Creation first finds the components the bindings need and then applies the values; in the other
 * order the handles would still be empty and nothing would change.
 */
#include "club/config/subscription_ui_binding.h"

#include "club/config/escape_sequences.h"
#include "club/config/subscription_localization_manager.h"
#include "engine/component_registry.h"
#include "engine/html_color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::Config {

ENGINE_REGISTER_COMPONENT(SubscriptionUIBinding);

void SubscriptionUIBinding::OnCreate() {
  GetUIComponents();
  ApplyBindingValue();
}

void SubscriptionUIBinding::GetUIComponents() {
  for (const SubscriptionUIBindingData& data : bindings) {
    if (data.object_type == SubscriptionUIBindingObjectType::ImageColor) {
      // An image is looked up only when a colour binding needs it, and not again once found. Text
      // and TextColor bindings share text_ in the same way.
      if (!image_)
        if (auto* image = object().GetComponent<engine::Image>()) image_ = image->HandleAs<engine::Image>();
    } else if (!text_) {
      if (auto* text = object().GetComponent<engine::Text>()) text_ = text->HandleAs<engine::Text>();
    }
  }
}

void SubscriptionUIBinding::ApplyBindingValue() {
  auto& texts = SubscriptionLocalizationManager::Instance();
  // Bindings apply in list order, so of two usable values for the same target the later one stays.
  for (const SubscriptionUIBindingData& data : bindings) {
    const std::optional<std::string> value = texts.GetUIValue(data.binding);
    engine::Color color;
    switch (data.object_type) {
      case SubscriptionUIBindingObjectType::Text:
        if (text_ && value && !value->empty()) text_->SetText(EscapeSequences::Resolve(*value));
        break;
      case SubscriptionUIBindingObjectType::TextColor:
        // A missing value or one that does not parse leaves the designed colour.
        if (text_ && value && engine::HtmlColor::TryParseHtmlString(*value, color)) text_->color = color;
        break;
      case SubscriptionUIBindingObjectType::ImageColor:
        if (image_ && value && engine::HtmlColor::TryParseHtmlString(*value, color)) image_->color = color;
        break;
    }
  }
}

}  // namespace Kestrova::Subscription::Config
