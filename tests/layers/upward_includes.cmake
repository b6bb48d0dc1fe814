# The layers' include roots at work: with each layer's root, an include the layer may make builds,
# and every include of a layer above it (or beside it) fails because the header is not found there.
# CTest runs this script:
#   cmake -DCXX=compiler -DROOTS=build/include -DWORK=dir -DSYSTEM_INCLUDES="dirs" -P this file
cmake_minimum_required(VERSION 3.25)

# layer | an include it may make | includes it may not make
set(cases
  "platform|platform/json.h|common/cfg.h,game/names.h,app/registry.h,cli/commands.h"
  "common|common/cfg.h|game/names.h,app/registry.h,cli/commands.h"
  "game|game/names.h|app/registry.h,cli/commands.h"
  "app|app/registry.h|cli/commands.h"
  "cli|cli/commands.h|app/registry.h")

set(flags -std=c++20 -fsyntax-only)
foreach(dir ${SYSTEM_INCLUDES})
  list(APPEND flags -isystem ${dir})
endforeach()
file(MAKE_DIRECTORY ${WORK})

# Compiles a file that includes `header` with the layer's root; gives the result and the output.
function(try_include layer header result output)
  string(MAKE_C_IDENTIFIER "${layer}_${header}" name)
  set(source ${WORK}/${name}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} ${flags} -I${ROOTS}/${layer} ${source}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

set(failures 0)
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 layer)
  list(GET parts 1 allowed)
  list(GET parts 2 forbidden)
  string(REPLACE "," ";" forbidden "${forbidden}")
  try_include(${layer} ${allowed} code out)
  if(NOT code EQUAL 0)
    message(SEND_ERROR "${layer}: the allowed include \"${allowed}\" does not build:\n${out}")
    math(EXPR failures "${failures} + 1")
  endif()
  foreach(header ${forbidden})
    try_include(${layer} ${header} code out)
    string(REPLACE "." "\\." pattern "${header}")
    if(code EQUAL 0)
      message(SEND_ERROR "${layer}: the upward include \"${header}\" builds")
      math(EXPR failures "${failures} + 1")
    elseif(NOT out MATCHES "${pattern}.*(No such file|not found)")
      message(SEND_ERROR "${layer}: \"${header}\" fails for another reason than its layer:\n${out}")
      math(EXPR failures "${failures} + 1")
    else()
      message(STATUS "${layer}: \"${header}\" is out of reach, as it should be")
    endif()
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) against the layers")
endif()
