; The Windows installer of Tembrel. scripts/windows-package builds it and passes:
;   VERSION  the project's version
;   LISTS    the folder of install.nsh and uninstall.nsh, the staged files to install and to remove
;   ICON     the program's icon (.ico), LICENSE the licence, SIZE_KB the installed size
;   OUTFILE  the installer to write
; Installs for the current user or for all users (the page, or /CurrentUser and /AllUsers on the
; command line), silently with /S, into another folder with /D=FOLDER (last on the command line).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tembrel"
!define PROGID "Tembrel.Profile"
!define PROGRAM "$INSTDIR\bin\tembrel.exe"
!define PROGRAM_ICON "$INSTDIR\share\tembrel\tembrel.ico"
!define SHORTCUT "$SMPROGRAMS\Tembrel.lnk"

Name "Tembrel"
OutFile "${OUTFILE}"
BrandingText "Tembrel ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Tembrel"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Tembrel ${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "MIT"

; All users when run by an administrator, else the current user; the folder of an earlier
; installation in that mode is offered again.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Tembrel"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
; The uninstaller finds its mode itself (un.onInit).
!define MULTIUSER_NOUNINSTALL
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; Tells Explorer that file types changed, so that .apf files take the icon at once.
!macro FileTypesChanged
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

Function .onInit
  ; /D=FOLDER has set $INSTDIR already; the mode's default must not replace it.
  StrCpy $0 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Section
  !include "${LISTS}/install.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "${PROGRAM}" "" "${PROGRAM_ICON}"

  ; A double click on an .apf file opens it in the editor.
  WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "Аудиопрофиль телефона"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "${PROGRAM_ICON}"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"${PROGRAM}" "%1"'
  WriteRegStr SHCTX "Software\Classes\.apf" "" "${PROGID}"
  WriteRegStr SHCTX "Software\Classes\.apf\OpenWithProgids" "${PROGID}" ""

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Tembrel"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Tembrel project"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "${PROGRAM_ICON}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  !insertmacro FileTypesChanged
SectionEnd

Function un.onInit
  ; The uninstaller removes the installation it lies in: the one for all users when the
  ; machine's uninstall entry names this folder, else the current user's.
  SetShellVarContext current
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    SetShellVarContext all
  ${EndIf}
FunctionEnd

Section Uninstall
  ; Only what the installer put there: a folder that holds anything else stays.
  !include "${LISTS}/uninstall.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"

  ; .apf files keep an association that another program has taken since.
  ReadRegStr $0 SHCTX "Software\Classes\.apf" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue SHCTX "Software\Classes\.apf" ""
  ${EndIf}
  DeleteRegValue SHCTX "Software\Classes\.apf\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty SHCTX "Software\Classes\.apf\OpenWithProgids"
  DeleteRegKey /ifempty SHCTX "Software\Classes\.apf"
  DeleteRegKey SHCTX "Software\Classes\${PROGID}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  !insertmacro FileTypesChanged
SectionEnd
