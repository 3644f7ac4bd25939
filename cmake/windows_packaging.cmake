# The Windows installer (NSIS) and the same files as a portable zip, built by CPack from the
# install rules: `cpack` in the windows tree writes flumo-<version>-win64.exe and .zip. The
# program's folder holds everything it needs: the Qt libraries and the plugins the game loads,
# and the compiler's runtime.
set(qt_windows ${FLUMO_QT_WINDOWS})
install(FILES ${qt_windows}/bin/Qt6Core.dll ${qt_windows}/bin/Qt6Gui.dll
              ${qt_windows}/bin/Qt6Widgets.dll
        DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${qt_windows}/plugins/platforms/qwindows.dll
        DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
install(FILES ${qt_windows}/plugins/styles/qwindowsvistastyle.dll
        DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${runtime_path}")
        find_file(runtime_path ${runtime} PATHS /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH
                  NO_CMAKE_FIND_ROOT_PATH)
    endif()
    install(FILES ${runtime_path} DESTINATION ${CMAKE_INSTALL_BINDIR})
    unset(runtime_path CACHE)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME LICENSE.txt)
# The libraries go out stripped, as the program does (-s): their debug sections are more than half
# of their size, and a player has no debugger for them.
set(shipped_libraries Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll
    styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
set(strip_libraries [[
foreach(library @shipped_libraries@)
    execute_process(
        COMMAND "@CMAKE_STRIP@" --strip-unneeded
                "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@/${library}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
]])
string(CONFIGURE "${strip_libraries}" strip_libraries @ONLY)
install(CODE "${strip_libraries}")

set(CPACK_PACKAGE_NAME flumo)
set(CPACK_PACKAGE_VENDOR "The FLUMO developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time card game of the Spit family")
set(CPACK_PACKAGE_FILE_NAME flumo-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY FLUMO)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY FLUMO)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR NSIS ZIP)
# The Start-menu entry starts the game, with the program's own icon, from the folder the game
# is installed in (CPack would look for it in bin\).
set(CPACK_PACKAGE_EXECUTABLES flumo FLUMO)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ${CMAKE_INSTALL_BINDIR})
# A 64-bit installer for a 64-bit game, from the amd64 stubs Debian's nsis ships: it needs no
# 32-bit Windows layer (WoW64) and writes the registry's own 64-bit view. CPack's own script
# template, with the target named below its first line (which opens with a byte-order mark).
# NSIS's uninstaller runs from a copy in the temporary folder that Windows deletes at the next
# restart.
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in nsis_template)
string(FIND "${nsis_template}" "\n" first_line_end)
math(EXPR rest_start "${first_line_end} + 1")
string(SUBSTRING "${nsis_template}" 0 ${rest_start} first_line)
string(SUBSTRING "${nsis_template}" ${rest_start} -1 rest)
# The uninstaller takes away the vendor's key as well when nothing else is left in it.
set(own_key [[DeleteRegKey /ifempty SHCTX "Software\@CPACK_PACKAGE_VENDOR@\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@"]])
string(FIND "${rest}" "${own_key}" own_key_at)
if(own_key_at EQUAL -1)
    message(FATAL_ERROR "CPack's NSIS template has no line removing the installation's key")
endif()
string(REPLACE "${own_key}" "${own_key}\n  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\""
       rest "${rest}")
# An install over an earlier one runs the earlier uninstaller where it lies (_?=), so that it
# cannot delete itself: the installer then takes away its file and its folder, which is empty
# once nothing else is left there, also when the new install goes into another folder.
set(old_uninstall [[ExecWait '"$0" /S _?=$3' ;Do not copy the uninstaller to a temp file

  IfErrors uninst_failed inst]])
string(FIND "${rest}" "${old_uninstall}" old_uninstall_at)
if(old_uninstall_at EQUAL -1)
    message(FATAL_ERROR "CPack's NSIS template does not run the earlier uninstaller as expected")
endif()
string(REPLACE "${old_uninstall}" [[ExecWait '"$0" /S _?=$3' ;Do not copy the uninstaller to a temp file

  IfErrors uninst_failed
  Delete "$0"
  RMDir "$3"
  Goto inst]] rest "${rest}")
file(WRITE ${PROJECT_BINARY_DIR}/nsis/NSIS.template.in "${first_line}Target amd64-unicode\n${rest}")
list(APPEND CPACK_MODULE_PATH ${PROJECT_BINARY_DIR}/nsis)
set(CPACK_NSIS_PACKAGE_NAME FLUMO)
set(CPACK_NSIS_DISPLAY_NAME FLUMO)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/flumo.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/flumo.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME flumo.exe)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
include(CPack)
