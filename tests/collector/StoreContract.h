// What every collector store must do, checked the same way on SQLite and on ClickHouse: keep
// each (install, seq) once, across writes and across a restart, and count the dashboard's
// figures of a small crowd as worked out by hand.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "collector/EventStore.h"
#include "tests/collector/CollectorEvents.h"

namespace collector::test {

using OpenStore = std::function<std::unique_ptr<EventStore>()>;

inline std::vector<bool> StoreAll(EventStore& store, const std::vector<CollectedEvent>& events) {
  std::vector<bool> isNew;
  std::string error;
  EXPECT_TRUE(store.Store(events, isNew, error)) << error;
  return isNew;
}

// `open` opens the same store again each time, as a restarted collector would.
inline void ExpectEachEventOnce(const OpenStore& open) {
  std::unique_ptr<EventStore> store = open();
  ASSERT_TRUE(store);
  EXPECT_EQ(StoreAll(*store, {Event(1, 1), Event(1, 2), Event(1, 2), Event(2, 1)}),
            (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(StoreAll(*store, {Event(1, 2), Event(1, 3)}), (std::vector<bool>{false, true}));
  store.reset();
  store = open();
  ASSERT_TRUE(store);
  EXPECT_EQ(StoreAll(*store, {Event(1, 3), Event(2, 1), Event(1, 4)}),
            (std::vector<bool>{false, false, true}));
  StoreTotals totals;
  std::string error;
  ASSERT_TRUE(store->Totals(totals, error)) << error;
  EXPECT_EQ(totals.rows, 5);
  EXPECT_EQ(totals.events, 5);
  EXPECT_EQ(totals.installs, 2);
}

inline void ExpectSmallCrowdFigures(EventStore& store) {
  std::vector<CollectedEvent> crowd = SmallCrowd();
  StoreAll(store, crowd);
  DashboardFigures figures;
  std::string error;
  ASSERT_TRUE(store.Figures(figures, error)) << error;
  EXPECT_EQ(figures.events, 18);
  EXPECT_EQ(figures.installs, 3);
  EXPECT_EQ(figures.sessions, 4);
  ASSERT_EQ(figures.days.size(), 2u);
  EXPECT_EQ(figures.days[0].day, "2023-11-15");
  EXPECT_EQ(figures.days[0].installs, 1);
  EXPECT_EQ(figures.days[0].sessions, 1);
  EXPECT_EQ(figures.days[1].day, "2023-11-16");
  EXPECT_EQ(figures.days[1].installs, 2);
  EXPECT_EQ(figures.days[1].sessions, 3);
  ASSERT_EQ(figures.levels.size(), 2u);
  const LevelFigures& one = figures.levels[0];
  EXPECT_EQ(one.level, 1);
  EXPECT_EQ(one.started, 3);
  EXPECT_EQ(one.completed, 2);
  EXPECT_EQ(one.timed, 2);  // 30 s and 60 s; the session that stopped is not timed
  EXPECT_DOUBLE_EQ(one.medianSeconds, 60);
  EXPECT_DOUBLE_EQ(one.p90Seconds, 60);
  const LevelFigures& two = figures.levels[1];
  EXPECT_EQ(two.level, 2);
  EXPECT_EQ(two.started, 1);
  EXPECT_EQ(two.completed, 1);
  EXPECT_EQ(two.timed, 1);  // the killed session's start is not paired with the next one's end
  EXPECT_DOUBLE_EQ(two.medianSeconds, 40);
  const std::vector<int64_t> reached = {3, 3, 3, 2, 2, 1, 1, 1};
  const std::vector<int64_t> stopped = {0, 0, 1, 0, 1, 0, 0, 1};
  ASSERT_EQ(figures.firstRun.size(), reached.size());
  for (size_t i = 0; i < reached.size(); ++i) {
    EXPECT_EQ(figures.firstRun[i].step, kFirstRunMilestones[i].step);
    EXPECT_EQ(figures.firstRun[i].reached, reached[i]) << figures.firstRun[i].step;
    EXPECT_EQ(figures.firstRun[i].stopped, stopped[i]) << figures.firstRun[i].step;
  }
  // Sent again, nothing changes.
  StoreAll(store, crowd);
  DashboardFigures again;
  ASSERT_TRUE(store.Figures(again, error)) << error;
  EXPECT_EQ(FiguresJson(again), FiguresJson(figures));
}

}  // namespace collector::test
