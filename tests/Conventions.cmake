# The naming conventions of docs/conventions.md, checked on every source file: engine/ names
# booleans without b_ (game/ keeps its design's names); a header says `using namespace` only
# inside `namespace game`, never at file scope and never outside game/; every GoogleTest suite's
# name ends in Test. One line per place that breaks one. Run as: cmake -DSOURCE=<repo> -P
# Conventions.cmake
cmake_policy(SET CMP0009 NEW)  # globs do not follow links
set(broken 0)
macro(report name what)
  file(RELATIVE_PATH shown "${SOURCE}" "${name}")
  message(SEND_ERROR "${shown}: ${what} (docs/conventions.md)")
  math(EXPR broken "${broken} + 1")
endmacro()

file(GLOB_RECURSE engine_sources "${SOURCE}/engine/*.h" "${SOURCE}/engine/*.cpp")
foreach(source IN LISTS engine_sources)
  file(STRINGS "${source}" lines REGEX "(^|[^A-Za-z0-9_])b_[a-z]")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "b_[A-Za-z]+_?" name "${line}")
    report("${source}" "${name}: engine/ names a boolean without b_")
  endforeach()
endforeach()

foreach(folder engine game platform app collector tools tests bench fuzz)
  file(GLOB_RECURSE headers "${SOURCE}/${folder}/*.h")
  foreach(header IN LISTS headers)
    file(STRINGS "${header}" lines REGEX "^(namespace game|[ \t]*using namespace)")
    set(inside_game FALSE)
    foreach(line IN LISTS lines)
      if(line MATCHES "^namespace game")
        set(inside_game TRUE)
      elseif(NOT folder STREQUAL "game" OR NOT inside_game)
        report("${header}" "'${line}': a header brings names in only inside namespace game")
      endif()
    endforeach()
  endforeach()
endforeach()

file(GLOB_RECURSE tests "${SOURCE}/tests/*.cpp")
foreach(source IN LISTS tests)
  file(STRINGS "${source}" lines REGEX "^[ \t]*TEST(_F|_P)?\\([A-Za-z0-9_]+,")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${line}")
    if(NOT suite MATCHES "Test$")
      report("${source}" "suite ${suite}: a test suite's name ends in Test")
    endif()
  endforeach()
endforeach()

if(broken GREATER 0)
  message(FATAL_ERROR "${broken} places break the naming conventions")
endif()
message(STATUS "OK: engine/ without b_, using namespace only inside namespace game, every "
               "suite named ...Test")
