// The dashboard's files, compiled in from collector/dashboard/ and the charting library that
// collector/dashboard/package-lock.json pins (see Embed.cmake).
#pragma once

#include <string_view>

namespace collector {

extern const std::string_view kDashboardPage;    // dashboard/index.html
extern const std::string_view kDashboardScript;  // dashboard/dashboard.js
extern const std::string_view kUplotScript;      // uPlot's uPlot.iife.min.js
extern const std::string_view kUplotStyle;       // uPlot's uPlot.min.css

}  // namespace collector
