# Writes the text of FILE into OUT as a C++ source defining `std::string_view NAME` in the
# collector's namespace, so the program carries its schemas and its dashboard with it.
# Run as: cmake -DFILE=<in> -DOUT=<out.cpp> -DNAME=<identifier> -P Embed.cmake
file(READ "${FILE}" text)
string(FIND "${text}" ")embedded\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${FILE} holds the raw string's closing mark")
endif()
# GCC takes a raw string of any length, but in pieces the compiler's messages stay short.
set(pieces "")
string(LENGTH "${text}" length)
set(at 0)
while(at LESS length)
  string(SUBSTRING "${text}" ${at} 30000 piece)
  string(APPEND pieces "R\"embedded(${piece})embedded\"\n")
  math(EXPR at "${at} + 30000")
endwhile()
if(pieces STREQUAL "")
  set(pieces "\"\"")
endif()
file(WRITE "${OUT}.new" "// Made from ${FILE} by collector/Embed.cmake.\n#include <string_view>\nnamespace collector {\nextern const std::string_view ${NAME};\nconst std::string_view ${NAME} =\n${pieces};\n}  // namespace collector\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
