# The seed inputs of each fuzz target, gathered from the bundled assets and the test fixtures
# into seeds/<target>/ of the build folder at configure time: `./x fuzz` starts each target's
# corpus from them, and the replay tests run them. Included by fuzz/CMakeLists.txt.
set(fuzz_seeds ${CMAKE_CURRENT_BINARY_DIR}/seeds)
file(REMOVE_RECURSE ${fuzz_seeds})
set(level_fixtures ${CMAKE_SOURCE_DIR}/tests/game/core/fixtures)
file(GLOB fixture_entries LIST_DIRECTORIES true ${level_fixtures}/*)
set(level_folders ${CMAKE_SOURCE_DIR}/assets)
foreach(entry IN LISTS fixture_entries)
  if(IS_DIRECTORY ${entry})
    list(APPEND level_folders ${entry})
  endif()
endforeach()

# Copies each of `files` into seeds/<target>/ as <folder name>-<file name>, so that files of
# the same name in different folders stay apart.
function(fuzz_seed_files target)
  foreach(file IN LISTS ARGN)
    if(IS_SYMLINK ${file} OR IS_DIRECTORY ${file})
      continue()
    endif()
    get_filename_component(parent ${file} DIRECTORY)
    get_filename_component(parent ${parent} NAME)
    get_filename_component(name ${file} NAME)
    configure_file(${file} ${fuzz_seeds}/${target}/${parent}-${name} COPYONLY)
  endforeach()
endfunction()

# level_json: every level file and index.
foreach(folder IN LISTS level_folders)
  file(GLOB jsons ${folder}/levels/*.json)
  foreach(json IN LISTS jsons)
    get_filename_component(folder_name ${folder} NAME)
    get_filename_component(name ${json} NAME)
    configure_file(${json} ${fuzz_seeds}/level_json/${folder_name}-${name} COPYONLY)
  endforeach()
endforeach()

# level_sequence: each folder's levels in the order of its index, "---" between them.
foreach(folder IN LISTS level_folders)
  if(NOT EXISTS ${folder}/levels/index.json)
    continue()
  endif()
  file(READ ${folder}/levels/index.json index)
  string(REGEX MATCHALL "\"levels/[^\"]*\"" listed "${index}")
  get_filename_component(folder_name ${folder} NAME)
  set(seed ${fuzz_seeds}/level_sequence/${folder_name}.txt)
  file(WRITE ${seed} "")
  set(separator "")
  foreach(quoted IN LISTS listed)
    string(REPLACE "\"" "" relative ${quoted})
    if(EXISTS ${folder}/${relative})
      file(READ ${folder}/${relative} level)
      file(APPEND ${seed} "${separator}${level}")
      set(separator "\n---\n")
    endif()
  endforeach()
endforeach()

# png: every texture of the bundled assets and the fixtures.
file(GLOB_RECURSE pngs ${CMAKE_SOURCE_DIR}/assets/*.png ${level_fixtures}/*.png)
fuzz_seed_files(png ${pngs})

# touch_script: the documented session and the committed seeds.
file(GLOB scripts ${CMAKE_SOURCE_DIR}/docs/*touches*.txt ${CMAKE_CURRENT_SOURCE_DIR}/seeds/touch_script/*)
fuzz_seed_files(touch_script ${scripts})

# saved_values: the committed seeds (a finished tutorial, values of unexpected types, none).
file(GLOB saves ${CMAKE_CURRENT_SOURCE_DIR}/seeds/saved_values/*)
fuzz_seed_files(saved_values ${saves})

# replay: the committed seeds, sessions the window recorded (with touches, in real time).
file(GLOB replays ${CMAKE_CURRENT_SOURCE_DIR}/seeds/replay/*)
fuzz_seed_files(replay ${replays})
