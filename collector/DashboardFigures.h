// The figures the dashboard draws, as a store counts them. Days are UTC days of the
// collector's clock when an install's (or a session's) first event arrived: a device's own
// clock may be anything. A level's time is, per session, its first start to its first
// completion, by the device's clock (which measures a difference well).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace collector {

struct DayFigures {
  std::string day;       // YYYY-MM-DD
  int64_t installs = 0;  // first seen that day
  int64_t sessions = 0;  // first seen that day
};

struct LevelFigures {
  int level = 0;          // from 1
  int64_t started = 0;    // installs that started it
  int64_t completed = 0;  // installs that completed it
  int64_t timed = 0;      // sessions with a start and a completion of it
  double medianSeconds = 0;
  double p90Seconds = 0;
};

// The first run, step by step: each step is the first event that shows an install got past
// a point the tutorial guides. An install stops at the last step it reached.
struct FirstRunStep {
  std::string step;
  int64_t reached = 0;
  int64_t stopped = 0;
};

// The steps in order, with how each is recognised (service, event, detail, level).
struct FirstRunMilestone {
  const char* step;
  const char* service;
  const char* event;
  const char* detail;  // "" matches any
  int level;           // 0 matches any
};
inline constexpr FirstRunMilestone kFirstRunMilestones[] = {
    {"game started", "publisher", "game_start", "", 0},
    {"level 1 started", "analytics", "progression", "start", 1},
    {"first picture cut out", "analytics", "design", "StickerPeel", 0},
    {"first page turned", "analytics", "design", "ChangePage", 0},
    {"level 1 magazine done", "analytics", "progression", "complete", 1},
    {"first sticker stuck", "analytics", "design", "Stick", 0},
    {"level 2 started", "analytics", "progression", "start", 2},
    {"level 2 magazine done", "analytics", "progression", "complete", 2},
};

struct DashboardFigures {
  int64_t events = 0;
  int64_t installs = 0;
  int64_t sessions = 0;
  std::vector<DayFigures> days;        // oldest first
  std::vector<LevelFigures> levels;    // by level
  std::vector<FirstRunStep> firstRun;  // in kFirstRunMilestones' order
};

// ClickHouse's quantileExact, so both stores give the same figure: the element at
// floor(q * n) of the values in ascending order; 0 for none.
double ExactQuantile(const std::vector<double>& sorted, double q);
// The first-run steps from how many installs got no further than each: stoppedAt[0] reached
// no step, stoppedAt[k] got as far as kFirstRunMilestones[k - 1].
std::vector<FirstRunStep> FirstRunFrom(const std::vector<int64_t>& stoppedAt);
// The figures as the dashboard page reads them.
std::string FiguresJson(const DashboardFigures& figures);

}  // namespace collector
