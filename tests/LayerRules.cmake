# The layers, checked on every source file: app/ -> game/ -> engine/ and app/ -> platform/ ->
# engine/, so engine/ includes nothing of the game, the platforms or the app; game/ includes
# neither a platform (the native store among them: the app picks what backs the prefs) nor
# the app; platform/ includes no game code. Only platform/ includes SDL, GL, EGL or emscripten
# headers: the platforms wrap them for the engine, the game and the app. The collector, a
# program of its own, builds on engine/ and the native SQLite code of platform/sqlite/ alone.
#
# Inside engine/ the modules stand in an order, each including only those below it: the
# engine (main/) wires them all at the top, and each module reaches the running engine's parts
# through core/EngineParts.h. Inside game/ the scene (game/scene/), which builds the game from
# its components, is included by none of them.
# One line per include that breaks a rule. Run as: cmake -DSOURCE=<repo> -P LayerRules.cmake

# folder: the include paths it may not name (prefixes); a prefix with a leading ! is allowed
# though a shorter one is not
set(rules
  "engine: game/ platform/ app/ tools/ tests/ bench/"
  "game: platform/ app/ tools/ tests/ bench/"
  "platform: game/ app/ tools/ tests/ bench/"
  "collector: game/ platform/ !platform/sqlite/ app/ tools/ tests/ bench/")
# The system headers of the windowing and drawing layers.
set(platform_headers "SDL GL/ GLES EGL/ KHR/ emscripten")
foreach(folder engine game app collector)
  list(APPEND rules "${folder}: ${platform_headers}")
endforeach()

# engine/'s modules from the bottom up; modules on one line stand side by side and include
# neither the other.
set(engine_order
  "math"
  "core"
  "assets prefs"
  "services audio"
  "render"
  "physics"
  "input"
  "ui"
  "animation particles"
  "main")
set(above "")
list(REVERSE engine_order)
foreach(level IN LISTS engine_order)
  separate_arguments(modules UNIX_COMMAND "${level}")
  foreach(module IN LISTS modules)
    set(forbidden "${above}")
    foreach(beside IN LISTS modules)
      if(NOT beside STREQUAL module)
        list(APPEND forbidden "engine/${beside}/")
      endif()
    endforeach()
    if(forbidden)
      list(JOIN forbidden " " forbidden)
      list(APPEND rules "engine/${module}: ${forbidden}")
    endif()
  endforeach()
  foreach(module IN LISTS modules)
    list(APPEND above "engine/${module}/")
  endforeach()
endforeach()
file(GLOB game_modules LIST_DIRECTORIES true RELATIVE "${SOURCE}" "${SOURCE}/game/*")
foreach(module IN LISTS game_modules)
  if(IS_DIRECTORY "${SOURCE}/${module}" AND NOT module STREQUAL "game/scene")
    list(APPEND rules "${module}: game/scene/")
  endif()
endforeach()

set(broken 0)
foreach(rule IN LISTS rules)
  string(REGEX REPLACE ":.*" "" folder "${rule}")
  string(REGEX REPLACE "^[^:]*: " "" named "${rule}")
  separate_arguments(named)
  set(forbidden "")
  set(allowed "")
  foreach(prefix IN LISTS named)
    if(prefix MATCHES "^!(.*)")
      list(APPEND allowed "${CMAKE_MATCH_1}")
    else()
      list(APPEND forbidden "${prefix}")
    endif()
  endforeach()
  file(GLOB_RECURSE sources "${SOURCE}/${folder}/*.h" "${SOURCE}/${folder}/*.cpp"
       "${SOURCE}/${folder}/*.c")
  if(NOT sources)
    message(FATAL_ERROR "${SOURCE}/${folder}: no sources found; is SOURCE the repository?")
  endif()
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" path "${line}")
      set(exempt FALSE)
      foreach(prefix IN LISTS allowed)
        string(FIND "${path}" "${prefix}" at)
        if(at EQUAL 0)
          set(exempt TRUE)
        endif()
      endforeach()
      if(exempt)
        continue()
      endif()
      foreach(prefix IN LISTS forbidden)
        string(FIND "${path}" "${prefix}" at)
        if(at EQUAL 0)
          file(RELATIVE_PATH name "${SOURCE}" "${source}")
          message(SEND_ERROR "${name}: includes ${path}, which ${folder}/ may not include")
          math(EXPR broken "${broken} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(broken GREATER 0)
  message(FATAL_ERROR "${broken} includes break the layer rules")
endif()
list(LENGTH rules count)
message(STATUS "OK: engine/ (module by module), game/, platform/, app/ and collector/ keep to "
               "their layers (${count} rules)")
