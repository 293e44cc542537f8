#pragma once

#include <filesystem>
#include <vector>

#include "engine/component.h"

namespace Vantor {

// Clears the dress-up scene's old smart picture and its offsets once per installation, when it is
// created; "DressupCleared" then holds 1.
class OneTimeDressupClear : public engine::Component {
  ENGINE_CLASS(OneTimeDressupClear, engine::Component)

 public:
  static constexpr const char* DONE_KEY = "DressupCleared";

  int dressupKey = 227779;
  bool onlyClearOffsets = false;

  static void Describe(engine::ComponentBuilder<OneTimeDressupClear>& d) {
    d.Field("dressupKey", &OneTimeDressupClear::dressupKey).Field("onlyClearOffsets", &OneTimeDressupClear::onlyClearOffsets);
  }

  // The picture's places under the persistent data folder: the folder of smart pictures ("smart/")
  // and the folder itself, where older builds left it.
  std::vector<std::filesystem::path> PictureFiles() const;

 protected:
  void OnCreate() override;
};

}  // namespace Vantor
