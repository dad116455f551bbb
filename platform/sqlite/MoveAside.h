// Keeps a store file the game cannot use: it is renamed next to where it was, never deleted
// and never written over, so whoever cares can still look at it or recover it.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The journal files SQLite keeps beside a database; they belong to it and move with it.
inline constexpr const char* kSqliteCompanions[] = {"-wal", "-shm", "-journal"};

// Renames `file` (a file, a directory, anything) and its companions that exist to
// `<file>.bad-<UTC date and time>[-N]`, a name not yet taken. Companions go first: a journal
// must never be left beside a store it does not belong to. Returns the new name of `file`,
// or an empty path with `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);

}  // namespace engine
