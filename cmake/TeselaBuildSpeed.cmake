# Build speed: the compiler cache, the mold linker, a few shared precompiled headers and unity
# batches. None of it changes what is built. A missing #include hides behind the precompiled
# headers and the batches: configure with -DTESELA_PCH=OFF -DTESELA_UNITY=OFF to find it.

option(TESELA_PCH "Reuse a few shared precompiled headers in every library and test" ON)
# Off by default while new windows still bring file-local helpers of the same names (qs(),
# button()...); -DTESELA_UNITY=ON builds in batches, with the exclusions listed in
# cmake/TeselaUnityExclusions.cmake.
option(TESELA_UNITY "Compile libraries and tests in unity batches" OFF)
set(TESELA_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per unity batch")
option(TESELA_MOLD "Link with mold when the compiler accepts it" ON)

include(${CMAKE_CURRENT_LIST_DIR}/TeselaUnityExclusions.cmake)

# The compiler cache, shared by every build folder of a checkout:
# - pch_defines,time_macros and include_file_mtime/ctime let ccache cache compiles that use a
#   precompiled header written moments before by the same build;
# - CCACHE_NOHASHDIR: with -g ccache would key on the build folder, so a second build folder
#   would never hit what the first one stored; CCACHE_BASEDIR makes the paths relative.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(TESELA_CCACHE_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_NOHASHDIR=1 CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} ${CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${TESELA_CCACHE_LAUNCHER})
    set(CMAKE_C_COMPILER_LAUNCHER ${TESELA_CCACHE_LAUNCHER})
endif()

# mold links the test programs several times faster than ld.bfd.
if(TESELA_MOLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=mold TESELA_HAS_MOLD)
    if(TESELA_HAS_MOLD)
        add_link_options(-fuse-ld=mold)
    endif()
endif()

# The precompiled headers: system headers only (ours change too often), one per kind of code.
# A target reuses the one built by a small donor target, and GCC accepts it only when both
# compile with the same code-generation flags and macros that the headers look at: every target
# that reuses one therefore compiles with -fPIC (Qt asks for it anyway) and links fmt (FMT_SHARED),
# and test targets all carry gtest's GTEST_HAS_PTHREAD. -Winvalid-pch (added by CMake) reports
# any mismatch.
set(TESELA_PCH_STD_HEADERS
    <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <set> <stdexcept> <string> <string_view> <system_error> <utility> <variant> <vector>
    <fmt/format.h>)
set(TESELA_PCH_QT_HEADERS
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QCoreApplication> <QDialog> <QFileDialog>
    <QFormLayout> <QFrame> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QKeyEvent>
    <QLabel> <QLineEdit> <QListWidget> <QMessageBox> <QPlainTextEdit> <QPointer> <QProgressBar>
    <QPushButton> <QSpinBox> <QString> <QStringList> <QTableWidget> <QTimer> <QVBoxLayout>
    <QWidget>)
set(TESELA_PCH_TEST_HEADERS <fstream> <random> <gtest/gtest.h>)

# The flags every target that reuses a precompiled header must share with its donor.
function(tesela_pch_flags name)
    target_compile_options(${name} PRIVATE -fPIC)
    target_link_libraries(${name} PRIVATE fmt::fmt)
endfunction()

# tesela_pch_donor(<kind> HEADERS ... [DEPENDS ...]) builds tesela_pch_<kind>.
function(tesela_pch_donor kind)
    cmake_parse_arguments(ARG "" "" "HEADERS;DEPENDS" ${ARGN})
    set(name tesela_pch_${kind})
    set(source ${PROJECT_BINARY_DIR}/pch/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Builds the shared precompiled header ${name}.\n")
    add_library(${name} OBJECT ${source})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
    tesela_pch_flags(${name})
    tesela_warnings(${name})
endfunction()

# Called once the packages are found, before the first library.
function(tesela_pch_donors)
    if(NOT TESELA_PCH)
        return()
    endif()
    tesela_pch_donor(cxx HEADERS ${TESELA_PCH_STD_HEADERS})
    tesela_pch_donor(qt HEADERS ${TESELA_PCH_STD_HEADERS} ${TESELA_PCH_QT_HEADERS}
        DEPENDS Qt6::Widgets)
    tesela_pch_donor(test HEADERS ${TESELA_PCH_STD_HEADERS} ${TESELA_PCH_TEST_HEADERS}
        DEPENDS GTest::gtest)
    tesela_pch_donor(qt_test
        HEADERS ${TESELA_PCH_STD_HEADERS} ${TESELA_PCH_QT_HEADERS} ${TESELA_PCH_TEST_HEADERS}
        DEPENDS Qt6::Widgets GTest::gtest)
endfunction()

# tesela_speed_up(<target> <kind>): the shared precompiled header of that kind (cxx, qt, test,
# qt_test) and unity batches, less the sources listed in TESELA_NO_UNITY.
function(tesela_speed_up name kind)
    if(TESELA_PCH)
        tesela_pch_flags(${name})
        target_precompile_headers(${name} REUSE_FROM tesela_pch_${kind})
    endif()
    if(NOT TESELA_UNITY)
        return()
    endif()
    if(name IN_LIST TESELA_NO_UNITY)
        set_property(GLOBAL APPEND PROPERTY TESELA_NO_UNITY_USED ${name})
        return()
    endif()
    set_target_properties(${name} PROPERTIES
        UNITY_BUILD ON
        UNITY_BUILD_MODE BATCH
        UNITY_BUILD_BATCH_SIZE ${TESELA_UNITY_BATCH_SIZE})
    get_target_property(sources ${name} SOURCES)
    foreach(source ${sources})
        get_filename_component(path ${source} ABSOLUTE)
        file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${path})
        if(path IN_LIST TESELA_NO_UNITY)
            set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            set_property(GLOBAL APPEND PROPERTY TESELA_NO_UNITY_USED ${path})
        endif()
    endforeach()
endfunction()

# Warns about entries of TESELA_NO_UNITY that match no source or target any more.
function(tesela_check_unity_exclusions)
    if(NOT TESELA_UNITY)
        return()
    endif()
    get_property(used GLOBAL PROPERTY TESELA_NO_UNITY_USED)
    foreach(entry ${TESELA_NO_UNITY})
        if(NOT entry IN_LIST used)
            message(WARNING "TESELA_NO_UNITY (cmake/TeselaUnityExclusions.cmake) lists ${entry}, "
                            "which is no source or target of any library or test: remove it")
        endif()
    endforeach()
endfunction()
