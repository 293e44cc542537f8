#pragma once

namespace Kestrova {

// Where a request to open the club screen came from (for the club's analytics).
enum class SubscriptionButtonPlacement : int { none = 0, intro = 1, special_content = 2 };

}  // namespace Kestrova
