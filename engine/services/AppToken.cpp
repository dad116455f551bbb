#include "engine/services/AppToken.h"

namespace engine {

// The only file compiled with the token, so changing it rebuilds this file alone.
std::string_view AppToken() {
  return SCRAPBOOK_APP_TOKEN;
}

}  // namespace engine
