#include "framework/lock_object.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(LockObject);

bool LockObject::isLocked() const {
  switch (m_lockType) {
    case LockType::COINS: return lock_after_playing;
    case LockType::AD: return price_ads > 0;
    default: return true;
  }
}

}  // namespace Vantor
