#include "capture/reader/memory_budget.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

using capture::BudgetCredit;
using capture::MemoryBudget;

constexpr std::size_t kStep = BudgetCredit::kCreditStep;

// On one thread a block is refused exactly when the thread's blocks and it
// would pass the budget, whatever the credit holds at that moment.
TEST(MemoryBudgetTest, OneCreditRefusesExactlyPastTheBudget) {
  struct Case {
    std::size_t most;
    std::size_t first;  // a block counted first
    std::size_t second;
    bool secondFits;
  };
  const Case cases[] = {
      {10 * kStep, 6 * kStep, 4 * kStep, true},
      {10 * kStep, 6 * kStep, 4 * kStep + 1, false},
      {10 * kStep, 100, 10 * kStep - 100, true},
      {10 * kStep, 100, 10 * kStep - 99, false},
      {kStep / 2, kStep / 4, kStep / 4, true},  // a budget smaller than a step
      {kStep / 2, kStep / 4, kStep / 4 + 1, false},
  };
  for (const Case& c : cases) {
    MemoryBudget budget(c.most);
    BudgetCredit credit(budget);
    ASSERT_TRUE(credit.Take(c.first));
    EXPECT_EQ(credit.Take(c.second), c.secondFits) << c.most << " " << c.first << " " << c.second;
    EXPECT_LE(budget.Taken(), c.most);
    const std::size_t counted = c.first + (c.secondFits ? c.second : 0);
    EXPECT_EQ(budget.Taken(), counted + credit.held());
  }
}

// Freed blocks go back to the credit, which keeps at most two steps of
// them; giving all back lets another thread take the whole budget again.
TEST(MemoryBudgetTest, CreditsGiveBackWhatTheyHold) {
  MemoryBudget budget(8 * kStep);
  {
    BudgetCredit first(budget);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(first.Take(kStep));
    // A second thread finds the first one's blocks and credit taken.
    BudgetCredit second(budget);
    EXPECT_FALSE(second.Take(8 * kStep - 6 * kStep - first.held() + 1));
    EXPECT_TRUE(second.Take(8 * kStep - 6 * kStep - first.held()));
    second.Give(8 * kStep - 6 * kStep - first.held());
    for (int i = 0; i < 6; ++i) first.Give(kStep);
    EXPECT_LE(first.held(), 2 * kStep);
    EXPECT_EQ(budget.Taken(), first.held() + second.held());
    first.GiveAll();
    second.GiveAll();
  }
  EXPECT_EQ(budget.Taken(), 0u);
  BudgetCredit third(budget);
  EXPECT_TRUE(third.Take(8 * kStep));
}

}  // namespace
