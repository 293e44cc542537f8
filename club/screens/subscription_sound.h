#pragma once

namespace Kestrova::Subscription::UI {

// The club's interface sounds.
enum class SubscriptionSound { ButtonClick = 0, Cheer = 1, Wrong = 2 };

}  // namespace Kestrova::Subscription::UI
