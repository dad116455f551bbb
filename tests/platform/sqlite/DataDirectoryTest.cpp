/*
 * Checks through a table of cases which of three inputs decides the data folder; they are passed
 * as arguments, so the process's environment plays no part.
 */
#include "platform/sqlite/DataDirectory.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DataDirectoryTest, TheOptionWinsThenXdgDataHomeThenHome) {
  struct Case {
    const char* option;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  // The option is used as given, without "scrapbook" added. An empty or relative xdgDataHome
  // counts as unset.
  const Case cases[] = {
      {"saves", "/xdg", "/home/ann", "saves"},
      {"", "/xdg", "/home/ann", "/xdg/scrapbook"},
      {"", nullptr, "/home/ann", "/home/ann/.local/share/scrapbook"},
      {"", "relative/xdg", "/home/ann", "/home/ann/.local/share/scrapbook"},
      {"", "", "/home/ann", "/home/ann/.local/share/scrapbook"},
      {"", nullptr, nullptr, "./.local/share/scrapbook"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " | " + (c.xdgDataHome ? c.xdgDataHome : "unset") + " | " +
                 (c.home ? c.home : "unset"));
    EXPECT_EQ(ResolveDataDirectory(c.option, c.xdgDataHome, c.home), c.expected);
  }
}

}  // namespace
}  // namespace engine
