# vk_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable; every test in it becomes a CTest test, run headless.
function(vk_test name)
  cmake_parse_arguments(VT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${VT_SOURCES})
  target_link_libraries(${name} PRIVATE ${VT_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    VK_PROGRAM_DIR="${VK_PROGRAM_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# vk_test_library(<name> SOURCES <files...> LIBS <targets...>)
# A fixture that test programs of several folders share: built once, its folder's headers
# given to those that link it.
function(vk_test_library name)
  cmake_parse_arguments(VT "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${VT_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${VT_LIBS} GTest::gtest)
  target_compile_definitions(${name} PRIVATE VK_PROGRAM_DIR="${VK_PROGRAM_DIR}")
endfunction()

# vk_public_headers(<target> <spelling> <path>)
# Gives <target> and those that link it the headers of <path> (a folder or one header) as
# "<spelling>", and nothing beside them: each target has its own include root in the build
# tree, so a layer sees only the headers of the layers it links.
function(vk_public_headers target spelling path)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${spelling} DIRECTORY)
  # A folder that an earlier configure linked whole gives way to the links made into it: a
  # link made through it would land in the source tree.
  if(IS_SYMLINK ${parent})
    file(REMOVE ${parent})
  endif()
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${path} ${root}/${spelling} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# vk_program_target(<target>...)
# A target of the program (its components, its libraries and executables) reaches Qt and SQLite
# only through platform/. The platform links them privately, so their include roots stay out of
# reach; <sqlite3.h> lies in the compiler's own path, so a root that refuses it comes first.
function(vk_program_target)
  foreach(target ${ARGN})
    target_include_directories(${target} BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/cmake/refused)
  endforeach()
endfunction()
