#pragma once

#include <optional>
#include <string>

namespace Vantor {

// What a dress-up cell put on, or where a decorate clone was left: its list's category (0 in
// one-column mode), the cell's item index (itemID − 1, so −1 is the remove cell) and, for clones,
// the world position rounded to three places.
struct Template45Item {
  int category = 0;
  double pos_x = 0;
  double pos_y = 0;
  int item_index = 0;
  double depth_index = 0;

  // Compact JSON with the fields in this order and doubles always with a point ("0.0").
  std::string ToJson() const;
  // None for a text that is not such a record.
  static std::optional<Template45Item> FromJson(const std::string& text);

  bool operator==(const Template45Item&) const = default;
};

// A cell bought with coins or a rewarded ad: its category (0 in one-column mode) and its itemID.
// The other fields stay 0; stored texts carry them.
struct Template45Purchase {
  int category = 0;
  int pos_x = 0;
  int pos_y = 0;
  int item_index = 0;
  int depth_index = 0;

  std::string ToJson() const;
  static std::optional<Template45Purchase> FromJson(const std::string& text);

  bool operator==(const Template45Purchase&) const = default;
};

}  // namespace Vantor
