# Checks that two --state-out files (a window's and a headless run's) report the scrapbook's
# stickers at the same places, to a pixel: both speak the touch script's 1080 x 1920 space.
# Run as: cmake -DA=file -DB=file -P SameStickerScreens.cmake
file(READ "${A}" a)
file(READ "${B}" b)
string(JSON count LENGTH "${a}" scrapbook stickers)
string(JSON countB LENGTH "${b}" scrapbook stickers)
if(NOT count EQUAL countB OR count EQUAL 0)
  message(FATAL_ERROR "${count} stickers against ${countB}")
endif()
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  foreach(axis 0 1)
    string(JSON va GET "${a}" scrapbook stickers ${i} screen ${axis})
    string(JSON vb GET "${b}" scrapbook stickers ${i} screen ${axis})
    string(REGEX REPLACE "\\..*" "" ia "${va}")  # whole pixels: CMake counts in integers
    string(REGEX REPLACE "\\..*" "" ib "${vb}")
    math(EXPR off "${ia} - ${ib}")
    if(off GREATER 1 OR off LESS -1)
      message(FATAL_ERROR "sticker ${i} axis ${axis}: ${va} against ${vb}")
    endif()
  endforeach()
endforeach()
message(STATUS "OK: ${count} stickers at the same places")
