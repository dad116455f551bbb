// The app token that identifies the game to the attribution client: a build setting
// (the CMake cache variable SCRAPBOOK_APP_TOKEN). GameManager hands it to InitAttribution;
// AttributionClient checks it and never writes it out in the clear.
#pragma once

#include <string_view>

namespace engine {

std::string_view AppToken();

}  // namespace engine
