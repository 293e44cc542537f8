/*
 * Checks that an exception from one UiValueEvent listener is logged by Invoke and does not stop
 * the listeners after it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/ui_value_event.h"
#include "ui_fixture.h"

using namespace engine;

TEST_F(UiTest, ValueEventListenerThatThrowsIsLoggedAndTheOthersStillRun) {
  UiValueEvent<int> event;
  std::vector<int> seen;
  event.AddListener([&](const int& v) { seen.push_back(v); });
  event.AddListener([](const int&) { throw std::runtime_error("listener broke"); });
  // The factor of 10 tells this listener's entries from the first one's.
  event.AddListener([&](const int& v) { seen.push_back(v * 10); });
  event.Invoke(3);
  EXPECT_EQ(seen, (std::vector<int>{3, 30}));
  EXPECT_TRUE(LoggedContaining("listener broke"));
  event.Invoke(4);
  EXPECT_EQ(seen, (std::vector<int>{3, 30, 4, 40})) << "the listener stays and the event keeps working";
}
