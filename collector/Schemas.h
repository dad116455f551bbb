// The store schemas, compiled in from collector/schema/ (see Embed.cmake).
#pragma once

#include <string_view>

namespace collector {

extern const std::string_view kSqliteSchema;      // schema/sqlite.sql
extern const std::string_view kClickHouseSchema;  // schema/clickhouse.sql

}  // namespace collector
