/*
 * Copies a component's state member by member, using the member list registered for its run-time
 * class.
 */
#include "templates/play/extensions.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"

namespace Vantor {

engine::Component* Extensions::CopyOwnMembers(engine::Component* comp, const engine::Component* other) {
  if (!comp || !other || other->IsRemoved()) return nullptr;
  // The member copiers are given base references, so both objects must be of exactly the same
  // class.
  if (typeid(*comp) != typeid(*other)) return nullptr;
  const auto* info = engine::ComponentRegistry::Get().InfoOf(*other);
  if (!info || !info->hasOwnMemberCopy) {
    engine::GetLog().Warning(std::string("Extensions.GetCopyOf: ") + other->ClassName() +
                             " lists no members of its own to copy; nothing copied");
    // Here the caller gets a non-null result although nothing was copied.
    return comp;
  }
  for (const auto& member : info->ownMembers) {
    if (!member.isProperty || !member.writable()) continue;
    try {
      member.copy(*other, *comp);
    } catch (...) {
      // A property that cannot be set is left as it is; the copy goes on.
    }
  }
  // Fields come last, so they overwrite whatever the property setters changed in them.
  for (const auto& member : info->ownMembers)
    if (!member.isProperty) member.copy(*other, *comp);
  return comp;
}

}  // namespace Vantor
