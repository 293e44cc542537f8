/*
 * Checks what happens when a callback list is changed, copied or raised again while it is being
 * raised. Listeners append to a record as they run, and the tests compare that record with the
 * exact expected order. Add returns an id that Remove takes. A separate shared list is used where
 * another thread adds and removes during raises.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/callback_list.h"

using engine::CallbackList;
using engine::SharedCallbackList;

namespace {

TEST(CallbackListTest, ARaiseSkipsListenersRemovedMeanwhileAndLeavesNewOnesForTheNext) {
  CallbackList<int> list;
  std::vector<std::string> seen;
  // The ids exist before the callbacks so that these can capture them by reference and remove
  // listeners whose ids are assigned later.
  int first = 0, third = 0;
  first = list.Add([&](int v) {
    seen.push_back("first " + std::to_string(v));
    list.Remove(first);  // itself
    list.Remove(third);  // one not called yet
  });
  list.Add([&](int v) {
    seen.push_back("second " + std::to_string(v));
    // Adding on the first raise alone keeps it to one late listener. It is not called in the raise
    // that added it.
    if (v == 1) list.Add([&](int w) { seen.push_back("late " + std::to_string(w)); });
  });
  third = list.Add([&](int v) { seen.push_back("third " + std::to_string(v)); });

  list.Raise(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "second 1"}));
  list.Raise(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "second 1", "second 2", "late 2"}));
  EXPECT_EQ(list.size(), 2u);
  list.Remove(12345);  // unknown: ignored
  list.Clear();
  EXPECT_TRUE(list.empty());
}

TEST(CallbackListTest, RaiseLetsAFailureThroughAndRaiseGuardedGoesOn) {
  CallbackList<> list;
  std::vector<int> seen;
  list.Add([&] { seen.push_back(1); });
  list.Add([] { throw std::runtime_error("listener broke"); });
  list.Add([&] { seen.push_back(3); });

  // The exception ends the raise, so the third listener is not reached and the record holds a
  // single 1.
  EXPECT_THROW(list.Raise(), std::runtime_error);
  EXPECT_EQ(seen, (std::vector<int>{1}));

  std::vector<std::string> failures;
  // Here the failure goes to the handler and the raise continues with the third listener. An
  // exception_ptr has to be rethrown before its message can be read.
  list.RaiseGuarded([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      failures.push_back(x.what());
    }
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 3}));
  EXPECT_EQ(failures, (std::vector<std::string>{"listener broke"}));
  EXPECT_EQ(list.size(), 3u) << "a failing listener stays";
}

TEST(CallbackListTest, ANestedRaiseAndACopyKeepEveryListenerOnce) {
  CallbackList<int> list;
  std::vector<int> seen;
  int removeMe = 0;
  // Entries are depth x 10 plus the listener's number. The outer raise records 1, removes the
  // second listener and raises again, giving 11 and 13, then resumes with 3. The depth check stops
  // further nesting.
  list.Add([&](int depth) {
    seen.push_back(depth * 10 + 1);
    if (depth == 0) {
      list.Remove(removeMe);
      list.Raise(1);
    }
  });
  removeMe = list.Add([&](int depth) { seen.push_back(depth * 10 + 2); });
  list.Add([&](int depth) { seen.push_back(depth * 10 + 3); });
  list.Raise(0);
  EXPECT_EQ(seen, (std::vector<int>{1, 11, 13, 3})) << "the inner raise does not upset the outer one";

  CallbackList<int> copy = list;
  // The id comes from the copy's own counter, which must have been copied too. Starting again from
  // the beginning could hand out an id already in use.
  const int added = copy.Add([](int) {});
  copy.Clear();
  EXPECT_EQ(list.size(), 2u) << "clearing a copy leaves the original";
  EXPECT_GT(added, removeMe) << "a copy goes on from the original's ids";
}

TEST(CallbackListTest, ASharedListTakesListenersFromOtherThreadsWhileRaised) {
  SharedCallbackList<> list;
  std::atomic<int> heard{0};
  std::atomic<bool> stop{false};
  // Add and Remove are paired in one expression, so this thread leaves no listener behind when it
  // ends.
  std::thread churn([&] {
    while (!stop) list.Remove(list.Add([] {}));
  });
  const int id = list.Add([&] { ++heard; });
  for (int i = 0; i < 2000; ++i) list.Raise();
  // The flag must be set before join, or the loop would never end. Joining before the empty check
  // makes sure the last Remove has finished.
  stop = true;
  churn.join();
  // Exactly 2000 means that no raise missed the steady listener or called it twice while the list
  // was changing.
  EXPECT_EQ(heard, 2000);
  list.Remove(id);
  EXPECT_TRUE(list.empty());
}

}  // namespace
