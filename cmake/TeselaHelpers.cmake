# One helper per kind of target, so every library and test declares its
# sources and dependencies the same way.

# tesela_library(<name> SOURCES ... [DEPENDS ...] [QT])
function(tesela_library name)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_features(${name} PUBLIC cxx_std_20)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    if(ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
    tesela_warnings(${name})
endfunction()

# tesela_test(<name> SOURCES ... [DEPENDS ...] [QT])
# QT tests run with the offscreen platform so they need no display.
function(tesela_test name)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
    if(ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
    tesela_warnings(${name})
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# tesela_bench(<name> SOURCES ... [DEPENDS ...])
function(tesela_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
    tesela_warnings(${name})
endfunction()

function(tesela_warnings name)
    target_compile_options(${name} PRIVATE -Wall -Wextra)
    # GCC 12 reports std::variant<..., std::string> temporaries as maybe-uninitialized in
    # optimised builds (a known false positive in libstdc++); the sanitizer runs cover it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${name} PRIVATE -Wno-maybe-uninitialized)
    endif()
    if(TESELA_WERROR)
        target_compile_options(${name} PRIVATE -Werror)
    endif()
endfunction()

# Adds each listed subdirectory that has a CMakeLists.txt, so folders can be filled in
# one at a time without touching their parent.
macro(tesela_subdirectories)
    foreach(dir ${ARGN})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endmacro()
