# The layers, checked on every source file: app/ -> game/ -> engine/ and app/ -> platform/ ->
# engine/, so engine/ includes nothing of the game, the platforms or the app; game/ includes
# neither a platform nor the app, nor the native store (the app picks what backs the prefs);
# platform/ includes no game code. Only platform/ includes SDL, GL, EGL or emscripten
# headers: the platforms wrap them for the engine, the game and the app. The collector, a
# program of its own, builds on engine/ alone.
# One line per include that breaks a rule. Run as: cmake -DSOURCE=<repo> -P LayerRules.cmake

# folder: the include paths it may not name (prefixes)
set(rules
  "engine: game/ platform/ app/ tools/ tests/ bench/"
  "game: platform/ app/ tools/ tests/ bench/ engine/prefs/sqlite/"
  "platform: game/ app/ tools/ tests/ bench/"
  "collector: game/ platform/ app/ tools/ tests/ bench/")
# The system headers of the windowing and drawing layers.
set(platform_headers "SDL GL/ GLES EGL/ KHR/ emscripten")
foreach(folder engine game app collector)
  list(APPEND rules "${folder}: ${platform_headers}")
endforeach()

set(broken 0)
foreach(rule IN LISTS rules)
  string(REGEX REPLACE ":.*" "" folder "${rule}")
  string(REGEX REPLACE "^[^:]*: " "" forbidden "${rule}")
  separate_arguments(forbidden)
  file(GLOB_RECURSE sources "${SOURCE}/${folder}/*.h" "${SOURCE}/${folder}/*.cpp"
       "${SOURCE}/${folder}/*.c")
  if(NOT sources)
    message(FATAL_ERROR "${SOURCE}/${folder}: no sources found; is SOURCE the repository?")
  endif()
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" path "${line}")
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
message(STATUS "OK: engine/, game/, platform/, app/ and collector/ keep to their layers")
