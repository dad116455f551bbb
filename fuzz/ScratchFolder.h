// A folder of the fuzzing process's own, for the targets whose input the game reads from files
// (level folders, save stores). It lies under /dev/shm when there is one, since a target writes
// thousands of times a second, and it is removed when the process ends normally (a crash
// leaves it behind, with the input that crashed).
#pragma once

#include <filesystem>

namespace fuzz {

// Made on first use: <temp>/scrapbook-fuzz-<pid>.
const std::filesystem::path& ScratchFolder();

}  // namespace fuzz
