/*
 * Checks the app token, then records a start event and, if the log level lets it, writes a log
 * line, both with the token masked. The attached component is seen only as a flag in that event,
 * so it must be attached before Start to be counted.
 */
#include "engine/services/AttributionClient.h"

#include "engine/services/EventFields.h"

namespace engine {

namespace {

std::string_view EnvironmentName(AttributionEnvironment environment) {
  return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

std::string_view LogLevelName(AttributionLogLevel level) {
  switch (level) {
    case AttributionLogLevel::Verbose:
      return "verbose";
    case AttributionLogLevel::Info:
      return "info";
    case AttributionLogLevel::Warn:
      return "warn";
    case AttributionLogLevel::Error:
      return "error";
    case AttributionLogLevel::Suppress:
      return "suppress";
  }
  // Reached only by a value that is none of the enumerators.
  return "info";
}

}  // namespace

bool AttributionClient::IsValidAppToken(std::string_view token) {
  if (token.size() != kTokenLength) return false;
  for (char c : token)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::string AttributionClient::MaskedAppToken(std::string_view token) {
  // substr stops at the end of the text, so a token of one character gives one shown and no stars,
  // and the subtraction below cannot go under zero.
  std::string_view shown = token.substr(0, 2);
  return std::string(shown) + std::string(token.size() - shown.size(), '*');
}

bool AttributionClient::Start(const AttributionConfig& _config) {
  const std::string& token = _config.appToken();
  if (!IsValidAppToken(token)) {
    // Returns before started_ is touched, so a client that started earlier still reads as started.
    ReportBadToken(token);
    return false;
  }
  started_ = true;
  std::string masked = MaskedAppToken(token);
  outbox_.Record(kService, "start",
                 EventFields()
                     .AddText("appToken", masked)
                     .AddText("environment", EnvironmentName(_config.environment()))
                     .AddFlag("allowSuppressLogLevel", _config.allowSuppressLogLevel())
                     .AddText("logLevel", LogLevelName(_config.logLevel()))
                     .AddFlag("sendInBackground", _config.sendInBackground())
                     .AddFlag("sceneComponent", static_cast<bool>(component_))
                     .Take());
  // Relies on the enumerators' order: Verbose and Info pass, while Warn, Error and Suppress leave
  // the line out. The outbox event is recorded at every level.
  if (_config.logLevel() <= AttributionLogLevel::Info) {
    log_.Write(LogLevel::Info, "attribution: started (" +
                                   std::string(EnvironmentName(_config.environment())) +
                                   ", app token " + masked + ")");
  }
  return true;
}

// Not subject to the configured log level: a bad token is a mistake in the build settings,
// and a client that silently never starts would hide it.
void AttributionClient::ReportBadToken(std::string_view token) {
  if (reportedBadToken_) return;
  reportedBadToken_ = true;
  std::string what = std::to_string(token.size()) + " characters";
  // With the right length, a wrong character is the only reason left for IsValidAppToken to fail.
  // The message gives the count and the kind of mistake, not the token's text.
  if (token.size() == kTokenLength) what += ", not all of them a-z or 0-9";
  log_.Write(LogLevel::Error,
             "attribution: the app token (SCRAPBOOK_APP_TOKEN) must be 12 lowercase letters or "
             "digits, but it has " +
                 what + "; the attribution client is not started");
}

}  // namespace engine
