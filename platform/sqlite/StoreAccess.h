// What this process may do with a store file before SQLite is asked to open it: read and
// write it, only read it (a read-only file, folder or mount), or nothing, with the reason in
// words a player understands. SQLite says "unable to open database file" or "disk I/O error"
// for all of these; the store and the outbox reader decide by this instead.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

struct StoreAccess {
  enum Kind {
    kMissing,     // there is no file yet (its folder may still be read-only: see reason)
    kReadWrite,   // the file and its folder may be written
    kReadOnly,    // the file (or its log) may be read but not written, or its log cannot be made
    kUnreadable,  // the file, its log, or a folder on its path, may not be read
    kNotAFile,    // a folder or something else that is not a regular file is in its place
  } kind = kMissing;
  std::string reason;  // why it is not kReadWrite; for kMissing, set when none could be made
};

StoreAccess CheckStoreAccess(const std::filesystem::path& file);

}  // namespace engine
