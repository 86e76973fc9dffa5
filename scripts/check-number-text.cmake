# Fails when program code turns numbers into text or back through the C
# library's locale-dependent routines: a printf-style conversion of a real
# ("%f", "%.3e", "%g"...) or strtod, atof, std::stod and their kin. Those
# follow the desktop's language once the GUI toolkit has set the locale (a
# German desktop writes and reads a decimal comma); numbers go through
# rtl/Numbers.h, which writes and reads a point everywhere.
#   cmake -DSRC=<source>/src -P scripts/check-number-text.cmake
set(real_format "\"[^\"]*%[-+ #0]*[0-9*]*(\\.[0-9*]*)?[aAeEfFgG]")
set(c_reader "(^|[^A-Za-z0-9_])(strto(d|f|ld)|atof|sto(d|f|ld))[ \t]*\\(")

set(failures 0)
file(GLOB_RECURSE files ${SRC}/*.cpp ${SRC}/*.h)
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "${real_format}|${c_reader}")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*//.*" "" code "${line}")
    if(code STREQUAL "")
      continue()
    endif()
    file(RELATIVE_PATH name ${SRC} ${file})
    message(SEND_ERROR "${name} turns a number into text or back by the desktop's format: ${line}")
    math(EXPR failures "${failures} + 1")
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} locale-dependent number conversion(s); use rtl/Numbers.h")
endif()
