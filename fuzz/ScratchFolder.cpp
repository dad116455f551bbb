/*
 * A function-local static makes the folder on the first call and its destructor deletes it, so
 * later calls get the same path.
 */
#include "fuzz/ScratchFolder.h"

#include <unistd.h>

#include <string>

namespace fuzz {

namespace {

class OwnedFolder {
 public:
  OwnedFolder() {
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, error)) base = std::filesystem::temp_directory_path();
    path_ = base / ("scrapbook-fuzz-" + std::to_string(getpid()));
    // Process ids are reused, so a crashed run may have left a folder of this name; clearing it
    // makes this run start empty.
    std::filesystem::remove_all(path_, error);
    std::filesystem::create_directories(path_);
  }
  ~OwnedFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  OwnedFolder(const OwnedFolder&) = delete;
  OwnedFolder& operator=(const OwnedFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
  static const OwnedFolder folder;
  return folder.path();
}

}  // namespace fuzz
