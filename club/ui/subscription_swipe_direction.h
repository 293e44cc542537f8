/*
 * Names the swipe directions, with None as the zero value.
 */
#pragma once

namespace Kestrova::Subscription::UI {

enum class SubscriptionSwipeDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

}  // namespace Kestrova::Subscription::UI
