# The level fixtures, each run through the real `scrapbook levels check`: it must print the
# fixture's line and exit with its status (table: fixtures/expected.txt). Included by
# tests/app/CMakeLists.txt.
set(level_fixtures ${CMAKE_CURRENT_LIST_DIR}/fixtures)
# Only the names are read here: the expected lines hold ";" and "[", which CMake lists mangle.
file(READ ${level_fixtures}/expected.txt level_fixture_table)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${level_fixtures}/expected.txt)
string(REGEX MATCHALL "\n[a-z-]+\\|" level_fixture_names "\n${level_fixture_table}")
foreach(entry IN LISTS level_fixture_names)
  string(REGEX REPLACE "[\n|]" "" name "${entry}")
  add_test(NAME app.levels_check.${name}
           COMMAND sh ${level_fixtures}/check_fixture.sh $<TARGET_FILE:scrapbook> ${level_fixtures} ${name})
endforeach()
# The bundled folder's check: tests/app/command_line.sh, levels_check.bundled.
