# SPDX-License-Identifier: GPL-3.0-or-later
# Each public header of the model, of its commands and of plot/ compiles alone, included
# twice: it includes what it uses and guards itself. One test per header
# runs the compiler on a unit that holds nothing else, with the flags of
# kurvilo_commands (which has the model's, plot/'s and the warnings), outside the
# build itself.
file(GLOB alone_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
     ${PROJECT_SOURCE_DIR}/model/*.h ${PROJECT_SOURCE_DIR}/model/integration/*.h ${PROJECT_SOURCE_DIR}/model/commands/*.h
     ${PROJECT_SOURCE_DIR}/plot/*.h)
set(alone_dir ${CMAKE_CURRENT_BINARY_DIR}/headers-alone)
set(alone_target kurvilo_commands)
# The compiler's own folders stay out: -I/usr/include would put it before
# the C++ library's wrappers of the C headers.
set(alone_includes
    "$<FILTER:$<TARGET_PROPERTY:${alone_target},INCLUDE_DIRECTORIES>,EXCLUDE,^(/usr/include|/usr/local/include)/?$>")
set(alone_definitions "$<TARGET_PROPERTY:${alone_target},COMPILE_DEFINITIONS>")
set(alone_options "$<TARGET_PROPERTY:${alone_target},COMPILE_OPTIONS>")
file(GENERATE OUTPUT ${alone_dir}/flags.rsp
     CONTENT "${CMAKE_CXX20_EXTENSION_COMPILE_OPTION}
$<$<BOOL:${alone_includes}>:\"-I$<JOIN:${alone_includes},\"\n\"-I>\">
$<$<BOOL:${alone_definitions}>:\"-D$<JOIN:${alone_definitions},\"\n\"-D>\">
$<JOIN:${alone_options},\n>
")
foreach(header IN LISTS alone_headers)
  string(MAKE_C_IDENTIFIER ${header} unit)
  set(source ${alone_dir}/${unit}.cpp)
  string(REGEX REPLACE "^(model/commands|model|plot)/" "" include ${header})
  file(CONFIGURE OUTPUT ${source}
       CONTENT "// SPDX-License-Identifier: GPL-3.0-or-later\n#include \"${include}\"\n#include \"${include}\"\n")
  add_test(NAME HeaderAlone.${header} COMMAND ${CMAKE_CXX_COMPILER} @${alone_dir}/flags.rsp -fsyntax-only ${source})
  set_tests_properties(HeaderAlone.${header} PROPERTIES LABELS "${model_labels}")
endforeach()
