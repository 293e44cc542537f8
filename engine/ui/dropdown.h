#pragma once

#include <string>
#include <vector>

#include "engine/pointer/pointer_click_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_value_event.h"

namespace engine {

class Toggle;

// A choice among `options`: `value` is the chosen index. A click shows the list: `listTemplate` (an
// inactive object) is activated and `itemTemplate` (a toggle inside it) copied once per option, the
// chosen one on; clicking an item chooses it and hides the list. `onValueChanged` gets the new index.
class Dropdown : public Selectable, public PointerClickHandler {
  ENGINE_BUILTIN_CLASS(Dropdown, Selectable)

 public:
  std::vector<std::string> options;
  Handle<Object> listTemplate;
  Handle<Toggle> itemTemplate;
  UiValueEvent<int> onValueChanged;

  static void Describe(ComponentBuilder<Dropdown>& d);

  int value() const { return value_; }
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  // The text of the chosen option ("" with no options).
  std::string captionText() const;
  bool isShown() const { return shown_; }
  void Show();
  void Hide();
  // The list's items while shown, in option order.
  const std::vector<Handle<Toggle>>& items() const { return items_; }

  void OnPointerClick(PointerEventData& event) override;

 protected:
  void OnDisabled() override;

 private:
  void Set(int value, bool notify);
  int value_ = 0;
  bool shown_ = false;
  std::vector<Handle<Toggle>> items_;
};

}  // namespace engine
