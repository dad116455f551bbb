// A fresh folder under the test temp directory for one test's store, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine::test {

class TempDir {
 public:
  TempDir() {
    // mkdtemp rewrites the six X's in place, so it needs this writable string. On failure path_ is
    // empty and the expectation below fails without stopping the test.
    std::string pattern = ::testing::TempDir() + "scrapbook-prefs-XXXXXX";
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    EXPECT_FALSE(path_.empty()) << "mkdtemp failed";
  }
  ~TempDir() {
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file() const { return path_ / "prefs.sqlite"; }

 private:
  std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string, just as an empty file does.
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes can be read back at
  // once.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace engine::test
