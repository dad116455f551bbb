// The collector's address as a player or a game's maker gives it (--collector, the
// SCRAPBOOK_COLLECTOR environment variable, the page's ?collector=): http:// or https://, a
// host, maybe a port and a path; never a user or password, a query or a fragment, which would
// put a secret where logs and the saves show it.
#pragma once

#include <string>

namespace engine {

// Why `url` cannot name a collector, or empty when it can.
std::string CollectorUrlProblem(const std::string& url);

}  // namespace engine
