// A connection to a ClickHouse server's HTTP interface: a query goes in the body of a POST (so
// no query, and no password, is ever part of a URL) and the answer comes back as text. Each
// thread uses its own client.
#pragma once

#include <memory>
#include <string>

namespace httplib {
class Client;
}

namespace collector {

struct ClickHouseAddress {
  std::string url;       // scheme, host and port: http://127.0.0.1:8123
  std::string database;  // empty: the server's default
  std::string user;      // empty: the server's default user
  std::string password;

  // From --clickhouse URL and the environment; false with `error` for a URL that is not
  // scheme://host[:port][/], or one that carries a user or password.
  static bool Parse(const std::string& url, const std::string& database, ClickHouseAddress& out,
                    std::string& error);
  // The URL and database as a log line may show them.
  std::string Shown() const;
};

class ClickHouseClient {
 public:
  explicit ClickHouseClient(const ClickHouseAddress& address);
  ~ClickHouseClient();

  // Runs `query` (with any data after it, as ClickHouse reads an INSERT's body); the answer's
  // text in `answer`. False with the reason in `error` (the server's first line, or why it
  // could not be reached).
  bool Run(const std::string& query, std::string& answer, std::string& error);

 private:
  const ClickHouseAddress& address_;
  std::unique_ptr<httplib::Client> http_;
};

}  // namespace collector
