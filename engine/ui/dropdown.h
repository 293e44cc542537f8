#pragma once

#include <string>
#include <vector>

#include "engine/pointer/pointer_click_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_value_event.h"

namespace engine {

class Text;
class Toggle;

// A choice among `options`: `value` is the chosen index. A click shows the list: `listTemplate` (an
// inactive object) is activated and `itemTemplate` (a toggle inside it) copied once per option, the
// chosen one on; clicking an item chooses it and hides the list. `onValueChanged` gets the new index.
// `captionText` shows the chosen option (kept up to date whenever the value or options change through
// the methods here); `itemText`, a Text on the item template or under it, is where each copied item
// shows its option.
class Dropdown : public Selectable, public PointerClickHandler {
  ENGINE_BUILTIN_CLASS(Dropdown, Selectable)

 public:
  std::vector<std::string> options;
  Handle<Object> listTemplate;
  Handle<Toggle> itemTemplate;
  Handle<Text> captionText;
  Handle<Text> itemText;
  UiValueEvent<int> onValueChanged;

  static void Describe(ComponentBuilder<Dropdown>& d);

  int value() const { return value_; }
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  // The text of the chosen option ("" with no options).
  std::string chosenOption() const;
  // Replaces the options (the value is kept in range) and shows the caption.
  void SetOptions(const std::vector<std::string>& newOptions);
  // Shows the chosen option in the caption.
  void RefreshShownValue();
  bool isShown() const { return shown_; }
  void Show();
  void Hide();
  // The list's items while shown, in option order.
  const std::vector<Handle<Toggle>>& items() const { return items_; }

  void OnPointerClick(PointerEventData& event) override;

 protected:
  void OnFirstFrame() override;
  void OnDisabled() override;

 private:
  void Set(int value, bool notify);
  int value_ = 0;
  bool shown_ = false;
  std::vector<Handle<Toggle>> items_;
};

}  // namespace engine
