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

# Adds every immediate sub-folder of the current folder that has a CMakeLists.txt.
macro(vk_add_subfolders)
  file(GLOB _vk_children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _vk_children)
  foreach(_vk_child ${_vk_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_vk_child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_vk_child}/CMakeLists.txt)
      add_subdirectory(${_vk_child})
    endif()
  endforeach()
endmacro()
