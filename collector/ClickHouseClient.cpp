/*
 * Turns a server URL, a database name and two environment variables into a checked address, then
 * posts queries to that address and hands the reply back as text. The address must come from a
 * Parse that returned true, because Run puts the database name into the request path without
 * escaping it. One HTTP client object serves all of a ClickHouseClient's calls, and Run reports
 * failure through its bool and an error text.
 */
#include "collector/ClickHouseClient.h"

#include <httplib.h>

#include <cstdlib>

namespace collector {

namespace {

constexpr int kConnectSeconds = 3;
constexpr int kReplySeconds = 60;  // an insert of many events, a figure over the whole table

// Text without a newline is taken whole, since substr accepts npos as a length; a line over 300
// characters is cut and ends in dots.
std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  return line.size() > 300 ? line.substr(0, 300) + "..." : line;
}

}  // namespace

bool ClickHouseAddress::Parse(const std::string& url, const std::string& database,
                              ClickHouseAddress& out, std::string& error) {
  const size_t scheme = url.find("://");
  const std::string prefix = scheme == std::string::npos ? "" : url.substr(0, scheme);
  std::string rest = scheme == std::string::npos ? "" : url.substr(scheme + 3);
  if (prefix != "http" && prefix != "https") {
    error = "--clickhouse: expected http://HOST:PORT (the server's HTTP interface)";
    return false;
  }
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.find('@') != std::string::npos) {
    error =
        "--clickhouse: the URL may not carry a user or password; set "
        "SCRAPBOOK_CLICKHOUSE_USER and SCRAPBOOK_CLICKHOUSE_PASSWORD instead";
    return false;
  }
  if (rest.empty() || rest.find_first_of("/?#") != std::string::npos) {
    error =
        "--clickhouse: expected http://HOST:PORT with no path (the database is "
        "--clickhouse-database)";
    return false;
  }
  for (char c : database) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
      error = "--clickhouse-database: a name of A-Z a-z 0-9 _";
      return false;
    }
  }
  // `out` is first written here, so a refused URL or name leaves it as it was.
  out.url = prefix + "://" + rest;
  out.database = database;
  const char* user = std::getenv("SCRAPBOOK_CLICKHOUSE_USER");
  const char* password = std::getenv("SCRAPBOOK_CLICKHOUSE_PASSWORD");
  out.user = user ? user : "";
  out.password = password ? password : "";
  return true;
}

std::string ClickHouseAddress::Shown() const {
  return url + (database.empty() ? "" : " database " + database) +
         (user.empty() ? "" : " as " + user);
}

// Keeps a reference to `address`, not a copy: the caller's object must outlive the client.
ClickHouseClient::ClickHouseClient(const ClickHouseAddress& address)
    : address_(address), http_(std::make_unique<httplib::Client>(address.url)) {
  http_->set_connection_timeout(kConnectSeconds);
  http_->set_read_timeout(kReplySeconds);
  http_->set_write_timeout(kReplySeconds);
  http_->set_keep_alive(true);
}

// Defined where httplib::Client is complete; the header only declares it, and unique_ptr cannot
// delete an incomplete type.
ClickHouseClient::~ClickHouseClient() = default;

bool ClickHouseClient::Run(const std::string& query, std::string& answer, std::string& error) {
  httplib::Headers headers;
  if (!address_.user.empty()) headers.emplace("X-ClickHouse-User", address_.user);
  if (!address_.password.empty()) headers.emplace("X-ClickHouse-Key", address_.password);
  const std::string path = address_.database.empty() ? "/" : "/?database=" + address_.database;
  httplib::Result result = http_->Post(path, headers, query, "text/plain; charset=utf-8");
  // No HTTP reply came at all; a reply with an error status is handled below.
  if (!result) {
    error = "ClickHouse at " + address_.url + " cannot be reached (" +
            httplib::to_string(result.error()) + ")";
    return false;
  }
  if (result->status != 200) {
    error =
        "ClickHouse answered " + std::to_string(result->status) + ": " + FirstLine(result->body);
    return false;
  }
  answer = std::move(result->body);
  return true;
}

}  // namespace collector
