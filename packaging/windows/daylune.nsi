; SPDX-License-Identifier: GPL-3.0-or-later
; Daylune's Windows installer, for one user and without administrator rights: the programs into
; %LOCALAPPDATA%\Programs\Daylune, a Start-menu entry, the start at login if chosen, and an
; uninstaller that removes what was installed and keeps the user's settings and own events
; (%APPDATA%\Daylune). scripts/windows/make-windows makes it:
;
;     makensis -INPUTCHARSET UTF8 -DVERSION=0.1 -DSTAGE=<installed tree> -DFILES=<file list>
;              -DICON=<daylune.ico> -DOUTFILE=<setup.exe> daylune.nsi
;
; STAGE holds the tree as it is installed (bin\, share\); FILES names what the uninstaller
; removes, one Delete or RMDir line for each file and folder of it, written from the same tree.

; 64-bit, as the programs are: wine64 runs it too, where no 32-bit wine is installed.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"

!define PRODUCT "Daylune"
!define PROGRAM "$INSTDIR\bin\daylune.exe"
; The program's own start-at-login entry (platform/win/AutoStart.cpp): the same key and value.
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "Daylune"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Daylune"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Daylune"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1065 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1065 "FileDescription" "${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=1065 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1065 "LegalCopyright" "GNU General Public License 3"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "${PROGRAM}"
!define MUI_FINISHPAGE_RUN_TEXT "اکنون Daylune اجرا شود"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Farsi"

; A running Daylune holds its files open: it is ended before they are replaced or removed. Only
; the user's own processes can be ended without administrator rights, and only those are.
!macro EndRunningDaylune
    nsExec::Exec 'taskkill /F /IM daylune.exe'
    Pop $0
    nsExec::Exec 'taskkill /F /IM daylune-player.exe'
    Pop $0
    Sleep 500
!macroend

Section "Daylune" SectionProgram
    SectionIn RO
    SetShellVarContext current
    !insertmacro EndRunningDaylune
    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The user's folder, named as the program names it, so that Explorer shows it so even
    ; before the first save (settings, own events and packages go there; the uninstaller keeps it).
    CreateDirectory "$APPDATA\Daylune"

    CreateShortcut "$SMPROGRAMS\Daylune.lnk" "${PROGRAM}" "" "${PROGRAM}" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Daylune developers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "${PROGRAM}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${INSTALLED_KB}
SectionEnd

Section "اجرای Daylune هنگام ورود به ویندوز" SectionAutoStart
    ; What the options' "start with Windows" writes: the program's quoted path.
    WriteRegStr HKCU "${RUN_KEY}" "${RUN_VALUE}" '"${PROGRAM}"'
SectionEnd

Section "-NoAutoStart"
    ; An install without the start at login takes away an entry an earlier one left.
    ${IfNot} ${SectionIsSelected} ${SectionAutoStart}
        DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
    ${EndIf}
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    !insertmacro EndRunningDaylune
    Delete "$SMPROGRAMS\Daylune.lnk"
    DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; What was installed, file by file: a folder the user chose may hold files of the user's.
    !include "${FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ; %APPDATA%\Daylune, the user's settings and own events, stays.
SectionEnd
