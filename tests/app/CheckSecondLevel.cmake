# Checks a --state-out file taken after the first level was played to its end and next was
# pressed: the second level's magazine, the scrapbook put away, the reward and the level
# counter stored. Run as: cmake -DSTATE=file -P CheckSecondLevel.cmake
include(${CMAKE_CURRENT_LIST_DIR}/StateFile.cmake)
state_read(state "${STATE}")
state_expect("${state}" currentLevel=1 saves.RegularCurrency=100 saves.CurrentLevel=1
             scrapbookActive=OFF windows.score.isShown=OFF windows.gameplay.isShown=ON)
message(STATUS "OK: the second level, with the first one's reward")
