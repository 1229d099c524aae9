; The Windows installer of Vorlux File Converter NRW (NSIS 3, built by
; scripts/package-windows.sh): a per-user installation without administrator
; rights into %LOCALAPPDATA%\Programs, a Start-menu entry, .bos files opened
; with the program, and an uninstaller registered for the user. Silent with
; /S (and /D=FOLDER, given last, for another folder). While a program of the
; installation runs, the installer and the uninstaller ask to close it and
; change nothing until it is closed; silent, they end with exit code 2.
;
; Defines given by the build: VERSION, STAGE (the folder as it is shipped),
; ICON, OUTFILE.

Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define PRODUCT "Vorlux File Converter NRW"
!define PUBLISHER "Vorlux File Converter NRW"
!define EXE "vorlux-file-converter.exe"
!define PROGID "VorluxFileConverterNRW.bos"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VorluxFileConverterNRW"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT}"
; The product at the foot of every page, not the installer system's name.
BrandingText "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "Installation von ${PRODUCT}"
VIAddVersionKey /LANG=1031 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}, MIT-Lizenz"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The German titles are long: with Windows' own fonts they need a third line.
!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "${PRODUCT} starten"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\LIESMICH.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "LIESMICH anzeigen"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
; Once the folder is chosen: is a program of that installation running?
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CloseRunningProgram
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; Deletes the sample lists the installation ships, and their folder when
; nothing else is left in it.
!macro DeleteSampleLists FOLDER
  Delete "${FOLDER}\kfz1.fms"
  Delete "${FOLDER}\rufname.fms"
  Delete "${FOLDER}\orte.fms"
  Delete "${FOLDER}\hiorgl.fms"
  Delete "${FOLDER}\hiorgk.fms"
  Delete "${FOLDER}\pol.fms"
  Delete "${FOLDER}\help.txt"
  RMDir "${FOLDER}"
!macroend

; Sets $R0 to the path of a program of the installation in $INSTDIR that is
; running, or to "" when none is: Windows does not let the file of a running
; program be opened for writing. (Opening changes nothing in the file.)
!macro TestRunning FILE
  ${If} $R0 == ""
  ${AndIf} ${FileExists} "$INSTDIR\${FILE}"
    ClearErrors
    FileOpen $R1 "$INSTDIR\${FILE}" a
    ${If} ${Errors}
      StrCpy $R0 "$INSTDIR\${FILE}"
    ${Else}
      FileClose $R1
    ${EndIf}
  ${EndIf}
!macroend

; Asks to close a running program of the installation until none runs
; (Wiederholen) or the user gives up (Abbrechen): then the installer or the
; uninstaller ends with exit code 2 and has changed nothing. Silent (/S),
; the answer is Abbrechen.
!macro CloseRunningProgramFunction UN WHAT
Function ${UN}CloseRunningProgram
  Push $R0
  Push $R1
  retry:
    StrCpy $R0 ""
    !insertmacro TestRunning "${EXE}"
    !insertmacro TestRunning "fmsconv.exe"
    ${If} $R0 != ""
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "${PRODUCT} läuft noch:$\r$\n$R0$\r$\n$\r$\nBitte beenden Sie das Programm und klicken Sie dann auf „Wiederholen“.$\r$\n„Abbrechen“ beendet die ${WHAT}, ohne etwas zu ändern." \
        /SD IDCANCEL IDRETRY retry
      SetErrorLevel 2
      Quit
    ${EndIf}
  Pop $R1
  Pop $R0
FunctionEnd
!macroend
!insertmacro CloseRunningProgramFunction "" "Installation"
!insertmacro CloseRunningProgramFunction "un." "Deinstallation"

Function un.onInit
  Call un.CloseRunningProgram
FunctionEnd

; The per-user folder (%LOCALAPPDATA%\vorlux-file-converter) with the user's
; own lists is the program's, not the installation's: neither the
; installation nor the uninstallation touches it.

Section "Programm" SecProgram
  SectionIn RO
  ; Silent, or started again since the folder was chosen.
  Call CloseRunningProgram
  SetOutPath "$INSTDIR"
  File "${STAGE}\${EXE}"
  File "${STAGE}\fmsconv.exe"
  File "${STAGE}\LIESMICH.txt"
  File "${STAGE}\LICENSE.txt"
  ; The sample lists, in a folder of their own: the program fills the
  ; per-user folder from them once. A data\ folder beside the program would
  ; be the program's own lists (as in the zip), so the one that earlier
  ; installations put there goes.
  SetOutPath "$INSTDIR\Beispiellisten"
  File "${STAGE}\data\*.*"
  !insertmacro DeleteSampleLists "$INSTDIR\data"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Started from the Start menu, the program works in the user's profile
  ; folder, which has no data\: so it uses the per-user folder, not the
  ; sample lists of the installation.
  SetOutPath "$PROFILE"
  CreateShortCut "${SHORTCUT}" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0 SW_SHOWNORMAL "" \
    "FMS-Codes einer Codedatei in BOS-Rufnamen umsetzen"

  ; .bos files for this user: icon, "Öffnen" with the program (a double-click
  ; opens the file converted).
  WriteRegStr HKCU "Software\Classes\.bos" "" "${PROGID}"
  WriteRegStr HKCU "Software\Classes\.bos\OpenWithProgids" "${PROGID}" ""
  WriteRegStr HKCU "Software\Classes\${PROGID}" "" "Vorlux Codedatei"
  WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\${EXE},0"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell" "" "open"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open" "" "Öffnen"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\${EXE}" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  ; The entry under "Programme und Features" / "Apps", for this user.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  ; Started since the question of un.onInit.
  Call un.CloseRunningProgram
  Delete "$INSTDIR\${EXE}"
  Delete "$INSTDIR\fmsconv.exe"
  Delete "$INSTDIR\LIESMICH.txt"
  Delete "$INSTDIR\LICENSE.txt"
  !insertmacro DeleteSampleLists "$INSTDIR\Beispiellisten"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"

  ; The file type only while it is still ours.
  ReadRegStr $0 HKCU "Software\Classes\.bos" ""
  StrCmp $0 "${PROGID}" 0 +2
    DeleteRegValue HKCU "Software\Classes\.bos" ""
  DeleteRegValue HKCU "Software\Classes\.bos\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKCU "Software\Classes\.bos\OpenWithProgids"
  DeleteRegKey /ifempty HKCU "Software\Classes\.bos"
  DeleteRegKey HKCU "Software\Classes\${PROGID}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
