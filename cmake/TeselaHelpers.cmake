# One helper per kind of target, so every library and test declares its
# sources and dependencies the same way.

include(${CMAKE_CURRENT_LIST_DIR}/TeselaLayers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TeselaBuildSpeed.cmake)

# tesela_library(<name> LAYER <n> SOURCES ... [DEPENDS ...] [QT])
function(tesela_library name)
    cmake_parse_arguments(ARG "QT" "LAYER" "SOURCES;DEPENDS" ${ARGN})
    if(NOT DEFINED ARG_LAYER)
        message(FATAL_ERROR "${name}: tesela_library needs LAYER (see cmake/TeselaLayers.cmake)")
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    tesela_record_layer(${name} ${ARG_LAYER} "${ARG_DEPENDS}")
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_features(${name} PUBLIC cxx_std_20)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    if(ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
    tesela_warnings(${name})
    # Windows code also gets the Qt headers; test support libraries compile against gtest like
    # the tests do.
    set(kind "")
    if(ARG_QT OR "Qt6::Widgets" IN_LIST ARG_DEPENDS)
        list(APPEND kind qt)
    endif()
    if("GTest::gtest" IN_LIST ARG_DEPENDS)
        list(APPEND kind test)
    endif()
    if(NOT kind)
        set(kind cxx)
    endif()
    list(JOIN kind _ kind)
    tesela_speed_up(${name} ${kind})
endfunction()

# tesela_test(<name> SOURCES ... [DEPENDS ...] [QT])
# QT tests run with the offscreen platform so they need no display.
function(tesela_test name)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} tesela_test_storage GTest::gtest
                                          GTest::gtest_main)
    if(ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        tesela_speed_up(${name} qt_test)
    else()
        tesela_speed_up(${name} test)
    endif()
    tesela_warnings(${name})
    # The tests are listed when ctest runs, not after each link.
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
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
        # GCC 12 also reports std::string copies inlined from libstdc++ as out of bounds in
        # optimised builds (GCC bug 105329 and its kin); the sanitizer runs cover real ones.
        if(CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
           AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-array-bounds -Wno-restrict
                                                   -Wno-stringop-overflow -Wno-stringop-overread>)
        endif()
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

# Layer bookkeeping: each library's layer, folder and declared tesela_ dependencies, checked
# once every library is known (tesela_check_layers at the end of the top-level list).
function(tesela_record_layer name layer depends)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY TESELA_LIBRARIES ${name})
    set_property(GLOBAL PROPERTY TESELA_LAYER_${name} ${layer})
    set_property(GLOBAL PROPERTY TESELA_FOLDER_${name} ${folder})
    set_property(GLOBAL PROPERTY TESELA_DEPENDS_${name} "${depends}")
    set_property(GLOBAL PROPERTY TESELA_LIBRARY_OF_${folder} ${name})
endfunction()

function(tesela_layer_text out layer)
    list(GET TESELA_LAYER_NAMES ${layer} layer_name)
    set(${out} "layer ${layer} ${layer_name}" PARENT_SCOPE)
endfunction()

function(tesela_refuse_upward user used how)
    get_property(user_layer GLOBAL PROPERTY TESELA_LAYER_${user})
    get_property(used_layer GLOBAL PROPERTY TESELA_LAYER_${used})
    if(used_layer GREATER user_layer)
        tesela_layer_text(user_text ${user_layer})
        tesela_layer_text(used_text ${used_layer})
        message(SEND_ERROR "${user} (${user_text}) ${how} ${used} (${used_text}): a library "
                           "may use only its own layer and the layers below it")
    endif()
endfunction()

function(tesela_check_layers)
    get_property(libraries GLOBAL PROPERTY TESELA_LIBRARIES)
    foreach(library ${libraries})
        get_property(depends GLOBAL PROPERTY TESELA_DEPENDS_${library})
        foreach(dependency ${depends})
            get_property(known GLOBAL PROPERTY TESELA_LAYER_${dependency} SET)
            if(known)
                tesela_refuse_upward(${library} ${dependency} "depends on")
            endif()
        endforeach()
        # Headers: every quoted include of a folder that builds a library counts as a use.
        get_property(folder GLOBAL PROPERTY TESELA_FOLDER_${library})
        get_target_property(sources ${library} SOURCES)
        file(GLOB headers ${PROJECT_SOURCE_DIR}/${folder}/*.h)
        foreach(source ${sources} ${headers})
            if(NOT IS_ABSOLUTE ${source})
                set(source ${PROJECT_SOURCE_DIR}/${folder}/${source})
            endif()
            if(NOT source MATCHES "\\.(h|cpp)$" OR NOT EXISTS ${source})
                continue()
            endif()
            file(STRINGS ${source} includes REGEX "^#include \"[a-z_]+/")
            foreach(line ${includes})
                string(REGEX REPLACE "^#include \"(.*)/[^/]*\".*" "\\1" included_folder "${line}")
                get_property(used GLOBAL PROPERTY TESELA_LIBRARY_OF_${included_folder})
                if(used AND NOT used STREQUAL library)
                    tesela_refuse_upward(${library} ${used} "includes a header of")
                endif()
            endforeach()
        endforeach()
    endforeach()
endfunction()
