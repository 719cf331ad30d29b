# No precompiled headers: GCC 12 loads a Qt PCH of several hundred MB per
# file, which made a clean build more than twice as slow as plain includes.

# Shared compile settings live on one interface target that every target links.
add_library(dova_flags INTERFACE)
# Records are aggregates whose members all have defaults, and building them
# from a few named fields is the idiom, so that one -Wextra warning is off.
target_compile_options(dova_flags INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# GCC 12 reports moved-from std::variant members as maybe-uninitialized once
# inlining crosses files of a unity batch; the warning is a known false alarm.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(dova_flags INTERFACE -Wno-maybe-uninitialized)
endif()
target_compile_definitions(dova_flags INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_URL_CAST_FROM_STRING
  QT_USE_QSTRINGBUILDER
  QT_NO_FOREACH
  QT_NO_KEYWORDS)

# Every library target of src/ is built from the sources below its folder.
function(dova_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs})
  # AUTOMOC under Ninja reruns only when a file it scanned last time changed,
  # so a header that appears later (a new file, a merge) would get no moc:
  # when the list of sources changes, its stamp goes and it runs again.
  string(REPLACE ";" "\n" lista "${srcs}")
  set(registro ${CMAKE_CURRENT_BINARY_DIR}/${name}_fontes.txt)
  set(anterior "")
  if(EXISTS ${registro})
    file(READ ${registro} anterior)
  endif()
  if(NOT anterior STREQUAL lista)
    file(WRITE ${registro} "${lista}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${DOVA_UNITY} UNITY_BUILD_BATCH_SIZE 16)
  target_link_libraries(${name} PUBLIC dova_flags ${ARG_LIBS})
endfunction()

# dova_add_test(NAME <name> SOURCES ... [LIBS ...] [ENV VAR=value ...] [GUI]
#               [LAUNCHER command ...] [CUSTO seconds])
# One GoogleTest executable; its cases are registered with CTest one by one.
# GUI gives the program a QApplication (widget tests) instead of a
# QCoreApplication. LAUNCHER runs the program (its listing and each case)
# under a command, such as `dbus-run-session --` for a private session bus.
# CUSTO: about how long the program's longest case takes; CTest starts the
# costliest cases first, so a long one does not start last and run alone
# (after a first run CTest keeps each case's own time and uses that).
function(dova_add_test)
  cmake_parse_arguments(ARG "GUI" "NAME;CUSTO" "SOURCES;LIBS;ENV;LAUNCHER" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  if(ARG_GUI)
    set(principal dova_test_main_gui)
  else()
    set(principal dova_test_main)
  endif()
  target_link_libraries(${ARG_NAME} PRIVATE dova_flags dova_test_support ${principal}
    GTest::gtest GTest::gmock ${ARG_LIBS})
  target_compile_options(${ARG_NAME} PRIVATE ${DOVA_TEST_OPT})
  # Test files compile in batches like the libraries: a folder's files share
  # their fixtures and the project headers, which are then read once.
  set_target_properties(${ARG_NAME} PROPERTIES UNITY_BUILD ${DOVA_UNITY}
    UNITY_BUILD_BATCH_SIZE ${DOVA_TEST_UNITY_BATCH})
  # In a batch a test file is no longer the main file, and GCC then warns for
  # every test whose fixture sits in the file's anonymous namespace.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${ARG_NAME} PRIVATE -Wno-subobject-linkage)
  endif()
  set_property(GLOBAL APPEND PROPERTY DOVA_TESTES ${ARG_NAME})
  if(ARG_GUI)
    target_precompile_headers(${ARG_NAME} REUSE_FROM dova_test_pch_gui)
  else()
    target_precompile_headers(${ARG_NAME} REUSE_FROM dova_test_pch_core)
  endif()
  # The environment is set by the test main itself, from a table generated
  # here: test properties would not reach CTest's listing of the cases, and
  # gtest_discover_tests passes only the first entry of an ENVIRONMENT list.
  set(linhas "")
  foreach(par "QT_QPA_PLATFORM=offscreen" "TZ=UTC" ${ARG_ENV})
    string(REPLACE "\\" "\\\\" par "${par}")
    string(REPLACE "\"" "\\\"" par "${par}")
    string(APPEND linhas "    \"${par}\",\n")
  endforeach()
  set(tabela ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_ambiente.cpp)
  file(GENERATE OUTPUT ${tabela} CONTENT
    "// Generated: the environment of this test program.\nextern const char* const dovaTesteAmbiente[];\nconst char* const dovaTesteAmbiente[] = {\n${linhas}    nullptr,\n};\n")
  target_sources(${ARG_NAME} PRIVATE ${tabela})
  # Loading a precompiled header costs seconds; the table and the program's
  # moc file need none of it.
  set_source_files_properties(${tabela} ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${ARG_NAME} PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
  if(ARG_LAUNCHER)
    # gtest_discover_tests runs the listing and every case through this.
    set_target_properties(${ARG_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "${ARG_LAUNCHER}")
  endif()
  set(propriedades "")
  if(ARG_CUSTO)
    set(propriedades PROPERTIES COST ${ARG_CUSTO})
  endif()
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_MODE PRE_TEST ${propriedades})
endfunction()
