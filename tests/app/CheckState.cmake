# Checks a --state-out file against the state file's schema and, when VALUES is given, each of
# its checks ("path.to.key=value" or "path.to.key~regex", StateFile.cmake's state_expect).
# Run as: cmake -DSTATE=file [-DVALUES=list] -P CheckState.cmake
include(${CMAKE_CURRENT_LIST_DIR}/StateFile.cmake)
state_read(state "${STATE}")
state_expect("${state}" ${VALUES})
list(LENGTH VALUES checks)
message(STATUS "OK: ${STATE} is a state file, and ${checks} values hold")
