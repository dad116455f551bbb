// The install-attribution client's configuration, as GameManager's InitAttribution builds
// it: the app token, the environment, whether the log may be suppressed, the log level and
// sending while the app is in the background. It holds the token; nothing here prints it.
#pragma once

#include <string>
#include <utility>

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };
// In increasing order of severity; Suppress writes nothing.
enum class AttributionLogLevel { Verbose, Info, Warn, Error, Suppress };

class AttributionConfig {
 public:
  AttributionConfig(std::string _appToken, AttributionEnvironment _environment,
                    bool _allowSuppressLogLevel)
      : appToken_(std::move(_appToken)),
        environment_(_environment),
        allowSuppressLogLevel_(_allowSuppressLogLevel) {}

  void SetLogLevel(AttributionLogLevel _level) { logLevel_ = _level; }
  void SetSendInBackground(bool _send) { sendInBackground_ = _send; }

  const std::string& appToken() const { return appToken_; }
  AttributionEnvironment environment() const { return environment_; }
  bool allowSuppressLogLevel() const { return allowSuppressLogLevel_; }
  AttributionLogLevel logLevel() const { return logLevel_; }
  bool sendInBackground() const { return sendInBackground_; }

 private:
  std::string appToken_;
  AttributionEnvironment environment_;
  bool allowSuppressLogLevel_;
  AttributionLogLevel logLevel_ = AttributionLogLevel::Info;
  bool sendInBackground_ = false;
};

}  // namespace engine
