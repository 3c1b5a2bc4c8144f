# cmake -DINPUT=<file> -DOUTPUT=<header> -DNAME=<macro> -P KeldFileDigest.cmake
# Writes a header defining NAME as the MD5 digest of INPUT (32 lower-case
# hexadecimal digits); the header is rewritten only when the digest changes.
file(MD5 "${INPUT}" digest)
string(TOLOWER "${digest}" digest)
set(text "// Generated from ${INPUT}; do not edit.\n#pragma once\n#define ${NAME} \"${digest}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    file(TOUCH_NOCREATE "${OUTPUT}")
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
