# Checks a --state-out file taken after the first level was played to its end and next was
# pressed: the second level's magazine, the scrapbook put away, the reward and the level
# counter stored. Run as: cmake -DSTATE=file -P CheckSecondLevel.cmake
file(READ "${STATE}" state)
foreach(check "currentLevel=1" "saves;RegularCurrency=100" "saves;CurrentLevel=1"
              "scrapbookActive=OFF" "windows;score;isShown=OFF" "windows;gameplay;isShown=ON")
  string(REPLACE "=" ";" parts "${check}")
  list(POP_BACK parts expected)
  string(JSON value GET "${state}" ${parts})
  if(NOT "${value}" STREQUAL "${expected}")
    message(FATAL_ERROR "${parts}: ${value}, expected ${expected}")
  endif()
endforeach()
message(STATUS "OK: the second level, with the first one's reward")
