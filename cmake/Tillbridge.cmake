# Build helpers shared by every folder: one library per source folder, one test
# program per test folder, warnings and precompiled headers set in one place.

if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(TB_CCACHE ccache)
  if(TB_CCACHE)
    # Precompiled headers need these sloppiness settings or ccache never hits. Paths under
    # the source folder are hashed relative to it, so a checkout in another folder (a CI
    # clone, a second work tree) reuses what this one compiled.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} ${TB_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()

# Every library of ours in one folder: the loader then finds each in the first folder of a
# program's run path instead of trying some fifty folders for each of them.
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

add_library(tb_options INTERFACE)
target_compile_options(tb_options INTERFACE -Wall -Wextra -Wnon-virtual-dtor
                       -Woverloaded-virtual -Wno-missing-field-initializers)
# The ci preset builds with Clang (see tb_pch), the others with GCC.
set(TB_GCC $<CXX_COMPILER_ID:GNU>)
# A local that hides another local is an error with GCC; Clang has no warning for only that
# (its -Wshadow also takes in fields and globals, which this code does not hold to).
target_compile_options(tb_options INTERFACE $<${TB_GCC}:-Wshadow=local>)
# Objects name the source folder as "." (debug information, __FILE__), so they are the same
# bytes whatever folder the checkout is in, and the compiler cache can share them.
target_compile_options(tb_options INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
if(TB_WERROR)
  target_compile_options(tb_options INTERFACE -Werror)
endif()
# Relative relocations packed: a program loads its libraries faster, which every test's start
# pays (the sanitized libraries hold hundreds of thousands of them).
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" TB_PACK_RELATIVE_RELOCS)
if(TB_PACK_RELATIVE_RELOCS)
  target_link_options(tb_options INTERFACE -Wl,-z,pack-relative-relocs)
endif()
if(CMAKE_UNITY_BUILD)
  # Batched, a source file is an included file, where the compiler warns of a class based on
  # a type of the file's anonymous namespace (tests do this); in a source file that is sound.
  target_compile_options(tb_options INTERFACE $<${TB_GCC}:-Wno-subobject-linkage>)
endif()
if(TB_SANITIZE)
  # Under the sanitizers' checks GCC's "may be used uninitialized" analysis reports values
  # that are always set, even the compiler's own temporaries (its manual warns of this), so
  # that warning is left out of these builds.
  target_compile_options(tb_options INTERFACE -fsanitize=address,undefined
                         -fno-sanitize-recover=undefined -fno-omit-frame-pointer
                         $<${TB_GCC}:-Wno-maybe-uninitialized>)
  target_link_options(tb_options INTERFACE -fsanitize=address,undefined)
endif()
option(TB_TSAN "Build with ThreadSanitizer" OFF)
if(TB_TSAN)
  target_compile_options(tb_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(tb_options INTERFACE -fsanitize=thread)
endif()
if(TB_SANITIZE OR TB_TSAN)
  # Sanitized code runs several times slower: waits for a peer's answer scale with it.
  target_compile_definitions(tb_options INTERFACE TB_SANITIZED)
endif()
target_compile_definitions(tb_options INTERFACE QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII_WARNING
                           QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)

# The headers of the precompiled header images (tb_pch): the Qt and standard headers that
# most sources read, and GoogleTest's for the tests.
set(TB_PCH_CORE <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QHash>
    <QtCore/QMap> <QtCore/QSet> <QtCore/QStringList> <QtCore/QObject> <QtCore/QDir>
    <QtCore/QFile> <QtCore/QDateTime> <QtCore/QVariant> <QtCore/QTimer> <QtCore/QTextStream>
    <cstdint> <memory> <string> <vector> <map> <functional> <stdexcept> <algorithm> <mutex>
    <optional>)
set(TB_PCH_GUI <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel>
    <QtWidgets/QPushButton> <QtWidgets/QLineEdit> <QtWidgets/QComboBox> <QtWidgets/QLayout>
    <QtGui/QPainter>)
set(TB_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# A folder that cannot be built yet is skipped while work is in progress; in a CI build
# (warnings as errors) it is an error, so nothing is silently left out.
function(tb_skip text)
  if(TB_WERROR)
    message(FATAL_ERROR "${text}")
  else()
    message(STATUS "${text}")
  endif()
endfunction()

# tb_test_optimization(<target>) : with TB_TESTS_UNOPTIMIZED (on in the ci preset), a test
# program's own sources compile unoptimized. Its cases are mostly long runs of checks that the
# optimizer takes long over and that run once; the code under test, in the libraries, stays
# optimized. Under the sanitizers that halves the compile of a test source. The precompiled
# header image of the test targets compiles the same way, as it must to be read by them.
function(tb_test_optimization target)
  if(TB_TESTS_UNOPTIMIZED)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# tb_pch(<target> <kind>) : with TB_PCH (on in the ci preset), the target's sources
# start from a precompiled header image of the headers above, one image for each kind of
# target (core, gui, test, guitest), built once by a target of its own and reused by every
# target of that kind. With Clang, which reads from an image only the declarations a source
# uses, that halves a sanitized compile (measured on single sources and unity batches). GCC
# loads the whole image (over 100 MB) into every compile, which made a full build three times
# slower and still slows a unity batch, so precompiled headers are left off with GCC.
function(tb_pch target kind)
  if(NOT TB_PCH OR CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(donor tb_pch_${kind})
  if(NOT TARGET ${donor})
    set(source ${PROJECT_BINARY_DIR}/pch/${kind}.cpp)
    if(NOT EXISTS ${source})
      file(WRITE ${source} "// Builds the precompiled header image of the ${kind} targets.\n")
    endif()
    add_library(${donor} OBJECT ${source})
    set(headers ${TB_PCH_CORE})
    set(libraries tb_options Qt6::Core)
    if(kind MATCHES "gui")
      list(APPEND headers ${TB_PCH_GUI})
      list(APPEND libraries Qt6::Widgets)
    endif()
    if(kind MATCHES "test")
      list(APPEND headers ${TB_PCH_TEST})
      list(APPEND libraries GTest::gtest GTest::gmock)
    endif()
    target_link_libraries(${donor} PRIVATE ${libraries})
    # The image carries no time stamps of its headers, so the compiler cache can reuse it.
    target_compile_options(${donor} PRIVATE -Xclang -fno-pch-timestamp)
    if(kind MATCHES "test")
      tb_test_optimization(${donor})
    endif()
    target_precompile_headers(${donor} PRIVATE ${headers})
    set_target_properties(${donor} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# Ninja reruns moc only for the headers it saw at the last moc run, so a header with signals
# that a folder's glob adds later would fail to link in an existing build folder. When the
# glob's list changes, the moc step's stamp is removed, which makes Ninja run it again.
function(tb_autogen_follows_sources target)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(REPLACE ";" "\n" content "${ARGN}")
  set(old "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL "${content}\n")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${list_file} "${content}\n")
  endif()
endfunction()

# tb_library(<name> [FORMS] [DEPS <targets>...] [SOURCES <extra>...])
# Builds every .cpp of the calling folder (not of its subfolders) into one library.
# FORMS marks a library of windows: skipped when TB_GUI is off, and it may use QtWidgets.
# The sources compile once, into the object library <name>_objects, which carries the usage
# requirements; the shared library <name> is made of those objects, for tests and tools, and
# the program links the objects themselves (tb_link_objects).
function(tb_library name)
  cmake_parse_arguments(A "FORMS" "" "DEPS;SOURCES" ${ARGN})
  if(A_FORMS AND NOT TB_GUI)
    # Remembered so that tests needing it are left out quietly too.
    set_property(GLOBAL APPEND PROPERTY TB_GUI_ONLY_TARGETS ${name})
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB cpps CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT cpps AND NOT A_SOURCES)
    tb_skip("${name}: no sources yet, not built")
    return()
  endif()
  foreach(dep ${A_DEPS})
    if(dep MATCHES "^tb_" AND NOT TARGET ${dep})
      tb_skip("${name}: needs ${dep}, not built")
      return()
    endif()
  endforeach()
  set(objects ${name}_objects)
  add_library(${objects} OBJECT ${srcs} ${A_SOURCES})
  # Moc's output in the folder it had when the library compiled its own sources.
  set_target_properties(${objects} PROPERTIES AUTOGEN_BUILD_DIR ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen)
  tb_autogen_follows_sources(${name} ${srcs})
  target_include_directories(${objects} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  # The shared library's define symbol, as its sources had when they compiled in it: their
  # command lines are unchanged, and the compiler cache still knows them.
  target_compile_definitions(${objects} PRIVATE ${name}_EXPORTS)
  target_link_libraries(${objects} PUBLIC tb_options ${A_DEPS} Qt6::Core)
  if(A_FORMS)
    target_link_libraries(${objects} PUBLIC Qt6::Widgets)
    tb_pch(${objects} gui)
  else()
    tb_pch(${objects} core)
  endif()
  # Shared, so that every unit's start-up registrations run when a test or tool loads it.
  add_library(${name} SHARED)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  # A library's calls to its own functions (its virtual tables are most of them) are bound
  # when it is linked, not looked up by name across some hundred libraries at each start.
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
  target_link_libraries(${name} PUBLIC ${objects})
  # What the folder gives the library afterwards (a private definition, include folder or
  # outside library, generated sources) goes where its sources compile.
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
    set_property(TARGET ${objects} APPEND PROPERTY ${property} $<TARGET_PROPERTY:${name},${property}>)
  endforeach()
  # (A deferred call reads its arguments when it runs: the name is put in now.)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL tb_library_settle ${name})")
endfunction()

# Run at the end of a library's folder: sources the folder added to the library (generated
# resources) move to its objects, and outside libraries found in the folder are made visible
# everywhere, as the program links them.
function(tb_library_settle name)
  get_target_property(sources ${name} SOURCES)
  if(sources)
    target_sources(${name}_objects PRIVATE ${sources})
    set_property(TARGET ${name} PROPERTY SOURCES "")
  endif()
  get_target_property(libs ${name} LINK_LIBRARIES)
  get_target_property(deps ${name}_objects LINK_LIBRARIES)
  foreach(lib ${libs} ${deps})
    if(TARGET ${lib})
      get_target_property(imported ${lib} IMPORTED)
      get_target_property(dir ${lib} SOURCE_DIR)
      if(imported AND dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
        set_target_properties(${lib} PROPERTIES IMPORTED_GLOBAL TRUE)
      endif()
    endif()
  endforeach()
endfunction()

# tb_link_objects(<target> <libraries>...) : links into <target> the objects of the given
# libraries of ours and of every library of ours they use, with the outside libraries
# (Qt, SQLite, ...) they use, in place of our shared libraries. Objects are linked whole,
# so every unit's start-up registrations run.
function(tb_link_objects target)
  set(pending ${ARGN})
  set(seen "")
  set(objects "")
  set(outside "")
  while(pending)
    list(POP_FRONT pending item)
    if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
      set(item ${CMAKE_MATCH_1})
    endif()
    if(item IN_LIST seen OR item MATCHES "^::@")
      continue()
    endif()
    list(APPEND seen ${item})
    if(NOT TARGET ${item})
      list(APPEND outside ${item})
      continue()
    endif()
    get_target_property(imported ${item} IMPORTED)
    get_target_property(type ${item} TYPE)
    if(imported)
      list(APPEND outside ${item})
      continue()
    elseif(type STREQUAL "OBJECT_LIBRARY")
      list(APPEND objects ${item})
    elseif(NOT type MATCHES "^(SHARED|INTERFACE)_LIBRARY$")
      message(FATAL_ERROR "${target}: cannot link the objects of ${item} (${type})")
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libs ${item} ${property})
      if(libs)
        list(APPEND pending ${libs})
      endif()
    endforeach()
  endwhile()
  foreach(library ${objects})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${library}>)
  endforeach()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE tb_options ${outside})
endfunction()

# tb_runtime_first(<program> <Qt module>...) : names the given Qt libraries and the C++ and C
# run-time libraries first in the program's list of libraries. The loader looks each symbol up
# in that order, and most of what our libraries ask for as they load (the virtual tables of
# their classes) is Qt's or the run-time's: each look-up then no longer passes some fifty
# libraries of ours first. (Link options come before the libraries, whose order is the build's.)
function(tb_runtime_first target)
  target_link_options(${target} PRIVATE LINKER:--no-as-needed)
  foreach(qt ${ARGN})
    target_link_options(${target} PRIVATE $<TARGET_FILE:Qt6::${qt}>)
  endforeach()
  target_link_options(${target} PRIVATE -lstdc++ -l:libc.so.6)
endfunction()

# tb_test(<name> [GUI] [DEPS <targets>...]) : one GoogleTest program of every *.cpp in
# the calling folder, with the shared test main; each test case is its own CTest test.
function(tb_test name)
  cmake_parse_arguments(A "GUI" "TIMEOUT" "DEPS" ${ARGN})
  if(A_GUI AND NOT TB_GUI)
    return()
  endif()
  get_property(gui_only GLOBAL PROPERTY TB_GUI_ONLY_TARGETS)
  foreach(dep ${A_DEPS})
    if(NOT TARGET ${dep})
      if(NOT dep IN_LIST gui_only)
        tb_skip("${name}: needs ${dep}, not built")
      endif()
      return()
    endif()
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB cpps CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT cpps)
    return()
  endif()
  add_executable(${name} ${srcs})
  tb_autogen_follows_sources(${name} ${srcs})
  if(A_GUI)
    target_link_libraries(${name} PRIVATE tb_testmain_gui)
    tb_runtime_first(${name} Widgets Gui Core)
  else()
    target_link_libraries(${name} PRIVATE tb_testmain)
    tb_runtime_first(${name} Core)
  endif()
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock)
  tb_test_optimization(${name})
  if(A_GUI)
    tb_pch(${name} guitest)
  else()
    tb_pch(${name} test)
  endif()
  tb_add_gtest(${name} TIMEOUT ${A_TIMEOUT})
endfunction()

# tb_add_gtest(<program> [TIMEOUT <seconds>]) : registers a GoogleTest program as one test that
# runs all its cases. scripts/run_tests.py (what scripts/test runs) reads these registrations
# and runs each program's cases in a few processes at once, naming every case with its result;
# TB_TEST_CASE_TIMEOUT in the environment is its time limit for one case (TIMEOUT, 120 s by
# default). The sanitizers' options are part of the environment, so that the program gets
# them however it is run through the registration.
function(tb_add_gtest name)
  cmake_parse_arguments(A "" "TIMEOUT" "" ${ARGN})
  set(timeout 120)
  if(A_TIMEOUT)
    set(timeout ${A_TIMEOUT})
  endif()
  set(environment QT_QPA_PLATFORM=offscreen TB_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data
                  TB_TEST_CASE_TIMEOUT=${timeout})
  if(TB_SANITIZE)
    list(APPEND environment ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
         UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
         LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp)
  endif()
  if(TB_TSAN)
    list(APPEND environment "TSAN_OPTIONS=die_after_fork=0 second_deadlock_stack=1 history_size=4 \
suppressions=${PROJECT_SOURCE_DIR}/scripts/tsan.supp")
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 3600)
endfunction()

# tb_bench(<name> DEPS <targets>...) : a Google Benchmark program from the given sources.
function(tb_bench name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark tb_options)
  # `benchmarks` builds them all (scripts/bench).
  if(NOT TARGET benchmarks)
    add_custom_target(benchmarks)
  endif()
  add_dependencies(benchmarks ${name})
endfunction()

# Qt's test library hands every target that links it the absolute build and source folders as
# definitions, which would keep the compiler cache from sharing those objects between
# checkouts; nothing here reads them. This target links the library without them.
add_library(tb_qttest INTERFACE)
target_link_libraries(tb_qttest INTERFACE $<LINK_ONLY:Qt6::Test>)
target_include_directories(tb_qttest INTERFACE
                           $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(tb_qttest INTERFACE QT_TESTLIB_LIB)

# tb_path_definitions(<target> <source> <definitions>...) : definitions that hold absolute
# paths (programs, folders) given to the one source that reads them, not the whole target,
# so that only that source differs between checkouts.
function(tb_path_definitions target source)
  get_target_property(dir ${target} SOURCE_DIR)
  set_property(SOURCE ${dir}/${source} TARGET_DIRECTORY ${target} APPEND PROPERTY
               COMPILE_DEFINITIONS ${ARGN})
endfunction()
