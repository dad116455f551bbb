// Small HTTP calls of the crowd on 127.0.0.1 (libcurl): a GET's body, a POST's status.
#pragma once

#include <string>

namespace crowd {

bool HttpGet(const std::string& url, std::string& body);
// The status (0: no answer); `headers` are extra header lines.
int HttpPost(const std::string& url, const std::string& body, const char* const* headers,
             std::string& answer, double& seconds);

}  // namespace crowd
