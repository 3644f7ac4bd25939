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
# template_replace WHAT OLD NEW: puts NEW for OLD in the template, which must have OLD.
function(template_replace what old new)
    string(FIND "${rest}" "${old}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "CPack's NSIS template does not have ${what} as expected")
    endif()
    string(REPLACE "${old}" "${new}" replaced "${rest}")
    set(rest "${replaced}" PARENT_SCOPE)
endfunction()
# The uninstaller takes away the vendor's key as well when nothing else is left in it.
set(own_key [[DeleteRegKey /ifempty SHCTX "Software\@CPACK_PACKAGE_VENDOR@\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@"]])
template_replace("the line removing the installation's key" "${own_key}"
                 "${own_key}\n  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\"")
# An install over an earlier one keeps the earlier one until the new one is being installed. The
# question whether to remove it comes when the installer starts, as before, but the answer is only
# noted: a player who says Yes and then cancels on any page of the wizard keeps the game as it
# was. The earlier uninstaller runs at the start of the installation itself (below).
template_replace("the variables" "  Var IS_DEFAULT_INSTALLDIR\n"
                 "  Var IS_DEFAULT_INSTALLDIR\n  Var OLD_UNINSTALLER\n  Var OLD_INSTDIR\n")
template_replace("the run of the earlier uninstaller" [[
  ExecWait '"$0" /S _?=$3' ;Do not copy the uninstaller to a temp file

  IfErrors uninst_failed inst
uninst_failed:
  MessageBox MB_OK|MB_ICONSTOP "Uninstall failed."
  Abort
]] [[
  StrCpy $OLD_UNINSTALLER $0
  StrCpy $OLD_INSTDIR $3
  Goto inst
]])
file(WRITE ${PROJECT_BINARY_DIR}/nsis/NSIS.template.in "${first_line}Target amd64-unicode\n${rest}")
list(APPEND CPACK_MODULE_PATH ${PROJECT_BINARY_DIR}/nsis)

# The earlier install goes once every page has been passed, where the files are about to be
# written. Its uninstaller runs where it lies (_?=), so that it cannot delete itself: the installer
# then takes away its file and its folder, which is empty once nothing else is left there, also
# when the new install goes into another folder. When it fails, nothing new is installed.
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS [[
  StrCmp $OLD_UNINSTALLER "" old_install_done
    DetailPrint "Removing the FLUMO installed in $OLD_INSTDIR"
    ClearErrors
    ExecWait '"$OLD_UNINSTALLER" /S _?=$OLD_INSTDIR' $R0
    IfErrors old_install_failed
    StrCmp $R0 0 0 old_install_failed
    Delete "$OLD_UNINSTALLER"
    RMDir "$OLD_INSTDIR"
    SetOutPath "$INSTDIR"
    Goto old_install_done
  old_install_failed:
    MessageBox MB_OK|MB_ICONSTOP "Uninstall failed." /SD IDOK
    Abort
  old_install_done:
]])

set(CPACK_NSIS_PACKAGE_NAME FLUMO)
set(CPACK_NSIS_DISPLAY_NAME FLUMO)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/flumo.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/flumo.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME flumo.exe)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_URL_INFO_ABOUT https://github.com/flumogame/flumo)
# The Finish page offers to start the game (ticked) and a shortcut on the desktop (not ticked).
set(CPACK_NSIS_MUI_FINISHPAGE_RUN flumo.exe)

# The wizard's pages speak of FLUMO and its version where NSIS names itself (CPack's own
# branding text comes with a trim option that Linux's makensis refuses), and its Welcome page of
# the game, not of system files to update. The installer carries version information as
# flumo.exe does (ui/flumo.rc.in). The Finish page's second box, which NSIS keeps for a read-me,
# makes the desktop shortcut. The entry in Windows' list of programs gets, beside what CPack
# writes, the folder, the size, the silent uninstall, and NoModify and NoRepair as the numbers
# Windows reads there (CPack writes them as text).
set(uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}")
set(CPACK_NSIS_DEFINES [[
  !include "FileFunc.nsh"
  BrandingText "FLUMO @PROJECT_VERSION@"
  VIProductVersion "@PROJECT_VERSION@.0"
  VIFileVersion "@PROJECT_VERSION@.0"
  VIAddVersionKey /LANG=1033 "ProductName" "FLUMO"
  VIAddVersionKey /LANG=1033 "ProductVersion" "@PROJECT_VERSION@"
  VIAddVersionKey /LANG=1033 "CompanyName" "The FLUMO developers"
  VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 The FLUMO developers"
  VIAddVersionKey /LANG=1033 "FileDescription" "FLUMO @PROJECT_VERSION@ Setup"
  VIAddVersionKey /LANG=1033 "FileVersion" "@PROJECT_VERSION@"
  VIAddVersionKey /LANG=1033 "OriginalFilename" "flumo-@PROJECT_VERSION@-win64.exe"

  !define MUI_WELCOMEPAGE_TEXT "Setup will install FLUMO @PROJECT_VERSION@, a real-time card game of the Spit family, on your computer. A FLUMO already installed stays until the new one is being installed.\r\n\r\nClick Next to continue."
  !define MUI_FINISHPAGE_SHOWREADME ""
  !define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
  !define MUI_FINISHPAGE_SHOWREADME_TEXT "Create a shortcut on the &desktop"
  !define MUI_FINISHPAGE_SHOWREADME_FUNCTION CreateDesktopShortcut
Function CreateDesktopShortcut
  SetOutPath "$INSTDIR"
  CreateShortCut "$DESKTOP\FLUMO.lnk" "$INSTDIR\flumo.exe"
FunctionEnd
]])
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [[
  WriteRegStr SHCTX "@uninstall_key@" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "@uninstall_key@" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD SHCTX "@uninstall_key@" "NoModify" 1
  WriteRegDWORD SHCTX "@uninstall_key@" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "@uninstall_key@" "EstimatedSize" $0
]])
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [[
  Delete "$DESKTOP\FLUMO.lnk"
]])
# The script's lines reach NSIS as written here, quotes and all.
set(CPACK_VERBATIM_VARIABLES ON)
string(CONFIGURE "${CPACK_NSIS_DEFINES}" CPACK_NSIS_DEFINES @ONLY)
string(CONFIGURE "${CPACK_NSIS_EXTRA_INSTALL_COMMANDS}" CPACK_NSIS_EXTRA_INSTALL_COMMANDS @ONLY)
include(CPack)
