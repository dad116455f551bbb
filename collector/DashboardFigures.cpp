/*
 * Turns what a store has counted into the dashboard's figures and their JSON text. The functions
 * share no state: a store calls ExactQuantile and FirstRunFrom while it fills a DashboardFigures,
 * which FiguresJson then writes out.
 */
#include "collector/DashboardFigures.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace collector {

double ExactQuantile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0;
  // Four values at q = 0.5 give index 2, the upper of the middle two. At q = 1 the index would be
  // n, hence the cap below.
  auto at = static_cast<size_t>(std::floor(q * static_cast<double>(sorted.size())));
  return sorted[std::min(at, sorted.size() - 1)];
}

std::vector<FirstRunStep> FirstRunFrom(const std::vector<int64_t>& stoppedAt) {
  std::vector<FirstRunStep> steps;
  int64_t reached = 0;
  // Goes from the last step back, because whoever stopped at a step also reached those before it.
  // With stoppedAt {4, 3, 0, 2} the first three steps have reached 5, 2 and 2; the 4 installs at
  // index 0 count for none.
  for (size_t k = std::size(kFirstRunMilestones); k >= 1; --k) {
    const int64_t stopped = k < stoppedAt.size() ? stoppedAt[k] : 0;
    reached += stopped;
    steps.insert(steps.begin(), {kFirstRunMilestones[k - 1].step, reached, stopped});
  }
  return steps;
}

std::string FiguresJson(const DashboardFigures& figures) {
  using nlohmann::json;
  json days = json::array(), levels = json::array(), firstRun = json::array();
  for (const DayFigures& day : figures.days)
    days.push_back({{"day", day.day}, {"installs", day.installs}, {"sessions", day.sessions}});
  for (const LevelFigures& level : figures.levels) {
    levels.push_back({{"level", level.level},
                      {"started", level.started},
                      {"completed", level.completed},
                      {"timed", level.timed},
                      {"medianSeconds", level.medianSeconds},
                      {"p90Seconds", level.p90Seconds}});
  }
  for (const FirstRunStep& step : figures.firstRun)
    firstRun.push_back({{"step", step.step}, {"reached", step.reached}, {"stopped", step.stopped}});
  return json{{"events", figures.events},
              {"installs", figures.installs},
              {"sessions", figures.sessions},
              {"days", days},
              {"levels", levels},
              {"firstRun", firstRun}}
      .dump();
}

}  // namespace collector
