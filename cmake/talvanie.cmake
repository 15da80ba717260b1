# Build settings and helpers shared by every target of the project.

add_compile_definitions(
    QT_NO_CAST_FROM_ASCII
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_KEYWORDS
)
if(MSVC)
    add_compile_options(/W4 /utf-8)
    if(TALVANIE_WERROR)
        add_compile_options(/WX)
    endif()
else()
    add_compile_options(-Wall -Wextra -Wpedantic -Wshadow)
    if(TALVANIE_WERROR)
        add_compile_options(-Werror)
    endif()
endif()

# Every program lands in build/bin, so that dravin and dravin-cli find
# dravin.mdb beside them. Tests stay in their own folders.
set(TALVANIE_BIN_DIR ${PROJECT_BINARY_DIR}/bin)

if(TALVANIE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "TALVANIE_FUZZ needs clang (CXX=clang++ CC=clang)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(TALVANIE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# The version, for code: TALVANIE_VERSION_TEXT is "1.0.3".
configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in ${PROJECT_BINARY_DIR}/generated/talvanie_version.h @ONLY)
add_library(talvanie_version INTERFACE)
target_include_directories(talvanie_version INTERFACE ${PROJECT_BINARY_DIR}/generated)

# talvanie_add_windows_version(target "File description" [ICON file.ico])
# On Windows, gives the program a version resource made from the project
# version and, when given, its icon (a file the build makes).
function(talvanie_add_windows_version target description)
    cmake_parse_arguments(V "" "ICON" "" ${ARGN})
    if(WIN32)
        set(TALVANIE_FILE_DESCRIPTION "${description}")
        set(TALVANIE_ORIGINAL_NAME "${target}.exe")
        set(TALVANIE_ICON_LINE "")
        if(V_ICON)
            set(TALVANIE_ICON_LINE "1 ICON \"${V_ICON}\"")
        endif()
        set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
        configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
        target_sources(${target} PRIVATE ${rc})
        if(V_ICON)
            set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${V_ICON})
        endif()
    endif()
endfunction()

# Qt built static links only the "windows" platform plugin by itself; tests
# also need the offscreen and minimal ones.
set(TALVANIE_STATIC_QT OFF)
if(TARGET Qt6::Core)
    get_target_property(_talvanie_qt_core_type Qt6::Core TYPE)
    if(_talvanie_qt_core_type STREQUAL "STATIC_LIBRARY")
        set(TALVANIE_STATIC_QT ON)
    endif()
    unset(_talvanie_qt_core_type)
endif()

# Tests of a Windows build run on this machine under Wine, the cross-compiling
# emulator. Wine drops every variable whose name begins with QT_ and renames
# WINEQT_* to QT_*, so the tests' Qt variables are passed under that name.
set(TALVANIE_UNDER_WINE OFF)
if(WIN32 AND CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
    set(TALVANIE_UNDER_WINE ON)
endif()

# talvanie_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [DISPLAY offscreen|xvfb] [LABELS ...]
#                   [LAUNCHER program args...])
# One QtTest executable registered with CTest. Tests without a DISPLAY need none;
# "offscreen" runs widgets with Qt's offscreen platform; "xvfb" needs the X server
# that scripts/test starts (it exports DISPLAY): on Windows, the real "windows"
# platform, which under Wine draws on that X server too. A LAUNCHER runs the
# test program as its last argument (dbus-run-session: a D-Bus session of its own).
function(talvanie_add_test)
    cmake_parse_arguments(T "" "NAME;DISPLAY;TIMEOUT" "SOURCES;LIBS;LABELS;LAUNCHER" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
    if(TALVANIE_STATIC_QT)
        qt_import_plugins(${T_NAME} INCLUDE Qt6::QOffscreenIntegrationPlugin Qt6::QMinimalIntegrationPlugin)
    endif()
    if(T_LAUNCHER)
        add_test(NAME ${T_NAME} COMMAND ${T_LAUNCHER} $<TARGET_FILE:${T_NAME}>)
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    endif()
    set(env "LC_ALL=C.UTF-8" "TZ=Europe/Paris")
    if(T_DISPLAY STREQUAL "offscreen")
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    elseif(T_DISPLAY STREQUAL "xvfb")
        if(WIN32)
            # Under Wine the default font engine leaves some text undrawn.
            list(APPEND env "QT_QPA_PLATFORM=windows:fontengine=freetype")
        else()
            list(APPEND env "QT_QPA_PLATFORM=xcb")
        endif()
        list(APPEND T_LABELS xvfb)
    else()
        list(APPEND env "QT_QPA_PLATFORM=minimal")
    endif()
    if(TALVANIE_UNDER_WINE)
        # QtTest writes to OutputDebugString unless told to use stderr.
        list(APPEND env "QT_FORCE_STDERR_LOGGING=1")
        list(TRANSFORM env REPLACE "^QT_" "WINEQT_")
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}")
endfunction()

# talvanie_add_program(target sources...): a program of the project, put in build/bin.
function(talvanie_add_program target)
    qt_add_executable(${target} ${ARGN})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TALVANIE_BIN_DIR})
endfunction()

# talvanie_add_drawing_tool(target SOURCES sources... LIBS libs...): a developer
# tool that draws a window or its pictures without a display (-platform
# offscreen), the offscreen platform built in when Qt is static. Not installed.
function(talvanie_add_drawing_tool target)
    cmake_parse_arguments(D "" "" "SOURCES;LIBS" ${ARGN})
    talvanie_add_program(${target} ${D_SOURCES})
    target_link_libraries(${target} PRIVATE ${D_LIBS})
    if(TALVANIE_STATIC_QT)
        qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
    endif()
endfunction()

# talvanie_add_fuzzer(NAME fuzz_x SOURCES fuzz_x.cpp LIBS lib ... CORPUS dir)
# A libFuzzer target (TALVANIE_FUZZ builds only). scripts/fuzz runs every one
# of them on its committed seed corpus.
function(talvanie_add_fuzzer)
    cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
    add_executable(${F_NAME} ${F_SOURCES})
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
    file(APPEND ${PROJECT_BINARY_DIR}/fuzz/targets.txt "${F_NAME} ${F_CORPUS}\n")
endfunction()
if(TALVANIE_FUZZ)
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
    file(WRITE ${PROJECT_BINARY_DIR}/fuzz/targets.txt "")
endif()

# -Wconversion on every target but those listed here, which are not clean of
# it yet: talvanie_check_conversions(), called once every target is made, at
# the end of the top CMakeLists.txt. Clang's -Wconversion also takes in sign
# conversions, which GCC's leaves out: the list holds for Clang only.
set(TALVANIE_UNCHECKED_CONVERSIONS_CLANG
    deadline_window # std::array indexed by an int (deadline_window.cpp)
)
function(talvanie_check_conversions)
    if(MSVC)
        return()
    endif()
    set(exemptees)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set(exemptees ${TALVANIE_UNCHECKED_CONVERSIONS_CLANG})
    endif()
    set(dossiers ${PROJECT_SOURCE_DIR})
    while(dossiers)
        list(POP_FRONT dossiers dossier)
        get_property(sous DIRECTORY ${dossier} PROPERTY SUBDIRECTORIES)
        list(APPEND dossiers ${sous})
        get_property(cibles DIRECTORY ${dossier} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(cible IN LISTS cibles)
            get_target_property(type ${cible} TYPE)
            if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$" AND NOT cible IN_LIST exemptees)
                target_compile_options(${cible} PRIVATE -Wconversion)
            endif()
        endforeach()
    endwhile()
endfunction()

# talvanie_add_made_pictures(NAME name TOOL tool)
# An object library `name` holding the pictures of a window icon drawn when
# the program is built, by `tool --pictures` (window_support/drawn_icon.h),
# compiled by rcc without compression: each program, probe or test that links
# it shows the icon without drawing it; one that does not draws it. An X11
# desktop asks a window for every size of its icon as it is shown; Windows
# asks for two, drawn then by the system's own font engine, as before: there
# the library is empty.
function(talvanie_add_made_pictures)
    cmake_parse_arguments(P "" "NAME;TOOL" "" ${ARGN})
    if(WIN32)
        add_library(${P_NAME} INTERFACE)
        return()
    endif()
    set(dossier ${CMAKE_CURRENT_BINARY_DIR}/${P_NAME})
    set(collection ${dossier}/${P_NAME}.qrc)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/qrc_${P_NAME}.cpp)
    add_custom_command(
        OUTPUT ${collection}
        # The target's name first, so that a cross-build runs it through its emulator.
        COMMAND ${P_TOOL} -platform offscreen --pictures ${dossier}
        DEPENDS ${P_TOOL}
        COMMENT "Drawing the pictures of ${P_NAME}"
        VERBATIM)
    add_custom_command(
        OUTPUT ${source}
        COMMAND Qt6::rcc --no-compress --name ${P_NAME} --output ${source} ${collection}
        DEPENDS ${collection} Qt6::rcc
        COMMENT "Building the pictures of ${P_NAME} into a resource"
        VERBATIM)
    add_library(${P_NAME} OBJECT ${source})
    target_link_libraries(${P_NAME} PRIVATE Qt6::Core)
endfunction()
