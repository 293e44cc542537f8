#include "framework/popup_get_coins.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(PopupGetCoins);

}  // namespace Vantor
