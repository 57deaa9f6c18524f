# One include compiled with exactly the include path of one src/ folder's
# library: EXPECT "builds" for a folder below it (or its own), "fails" for a
# folder above or beside it, where the compiler must say it cannot find the
# header (any other error is no proof and fails the probe).
#   cmake -DCXX=... -DDIRS=a;b -DHEADER=platform/console.hpp -DEXPECT=fails -DWORK=dir -P include_probe.cmake
file(MAKE_DIRECTORY ${WORK})
string(MAKE_C_IDENTIFIER "${HEADER}" stem)
set(probe ${WORK}/${stem}.cpp)
file(WRITE ${probe} "#include \"${HEADER}\"\n")
set(flags "")
foreach(dir IN LISTS DIRS)
  list(APPEND flags "-I${dir}")
endforeach()
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${probe}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${CXX} -std=c++20 -fsyntax-only ${flags} ${probe}\n${err}")
if(EXPECT STREQUAL "builds")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HEADER} should build with this include path and did not")
  endif()
else()
  if(result EQUAL 0)
    message(FATAL_ERROR "${HEADER} built with this include path: an include that points up was not refused")
  endif()
  string(REGEX MATCH "${HEADER}'?:? (No such file or directory|file not found)" missing "${err}")
  if(NOT missing)
    message(FATAL_ERROR "${HEADER} failed, but not because the include path lacks it")
  endif()
endif()
