// `scrapbook levels preview [DIR] [--out FILE]`: a contact sheet of a level folder as a PNG, a
// first view of its levels and their difficulty: every page of the magazine as it is built,
// each picture outlined and labelled with its id and name; then a row per level with the
// pictures it asks for, the page each is cut from (as the check plays the sequence), the pages
// a player must visit and the swipes that takes from page 0. Bad levels stop it with the
// check's lines, as play does.
#pragma once

#include <filesystem>

// The exit status: 0 written, 1 bad levels or the file cannot be written, 2 the folder cannot
// be read.
int PreviewLevels(const std::filesystem::path& folder, const std::filesystem::path& out);
