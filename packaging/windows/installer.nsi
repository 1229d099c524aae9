; The Windows installer of Vorlux File Converter NRW (NSIS 3, built by
; scripts/package-windows.sh): a per-user installation without administrator
; rights into %LOCALAPPDATA%\Programs, a Start-menu entry, .bos files opened
; with the program, the program folder on the user's PATH (a choice, on by
; default), and an uninstaller registered for the user. Silent with /S (and
; /D=FOLDER, given last, for another folder). While a program of the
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
!include "nsDialogs.nsh"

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

; The welcome and the finish page cover the foot where the other pages name
; the product and its version: they get a line of their own there.
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowVersionOnWelcomePage
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
; Once the folder is chosen: is a program of that installation running?
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CloseRunningProgram
!insertmacro MUI_PAGE_DIRECTORY
Page custom PathPage PathPageLeave
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowVersionOnFinishPage
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; The version line at the foot of a full-window page (the welcome and the
; finish page), where the other pages show the branding text: a label below
; the page's text, which is made short enough to leave room for it.
!macro VersionLine TEXT TEXT_TOP
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  ${If} ${TEXT} <> 0
    System::Call '*(i 120, i ${TEXT_TOP}, i 195, i 120) p .r1'
    System::Call 'user32::MapDialogRect(p $HWNDPARENT, p r1)'
    System::Call '*$1(i .r2, i .r3, i .r4, i .r5)'
    System::Free $1
    System::Call 'user32::SetWindowPos(p ${TEXT}, p 0, i 0, i 0, i r4, i r5, i 0x16)'
  ${EndIf}
  ${NSD_CreateLabel} 120u 182u 195u 10u "${PRODUCT} ${VERSION}"
  Pop $0
  SetCtlColors $0 "${MUI_TEXTCOLOR}" "${MUI_BGCOLOR}"
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
!macroend

Function ShowVersionOnWelcomePage
  !insertmacro VersionLine $mui.WelcomePage.Text 55
FunctionEnd

Function ShowVersionOnFinishPage
  ; Its text ends above the check boxes.
  !insertmacro VersionLine 0 0
FunctionEnd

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

; The program folder on the user's PATH, so that fmsconv can be called in
; every console. Only the user's own PATH (HKCU\Environment) is touched, and
; only the one entry: the entry the installation added is noted in its
; uninstall key (PathEntry), and the uninstaller takes exactly that entry
; off again; one the user had already made stays. The PATH keeps its
; registry type (REG_EXPAND_SZ as a rule) and every other entry as it was.
; The installer's texts hold at most NSIS_MAX_STRLEN characters: a PATH too
; long for them is left alone, never cut short.
!define /math PATH_MAX_BYTES ${NSIS_MAX_STRLEN} * 2

!macro PathFunctions UN
; $R0 := the user's PATH, $R1 := its registry type (0: there is none),
; $R2 := "ok" when $R0 holds it whole (else it is too long, or no text).
Function ${UN}ReadUserPath
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $R0 ""
  StrCpy $R1 0
  StrCpy $R2 "ok"
  System::Call 'advapi32::RegOpenKeyExW(p 0x80000001, w "Environment", i 0, i 0x20019, *p .r1) i .r0'
  ${If} $0 = 0
    System::Call 'advapi32::RegQueryValueExW(p r1, w "Path", p 0, *i .r2, p 0, *i 0 r3) i .r0'
    System::Call 'advapi32::RegCloseKey(p r1)'
    ${If} $0 = 0
      StrCpy $R1 $2
      ${If} $2 <> 1
      ${AndIf} $2 <> 2
        StrCpy $R2 ""
      ${ElseIf} $3 > ${PATH_MAX_BYTES}
        StrCpy $R2 ""
      ${Else}
        ClearErrors
        ReadRegStr $R0 HKCU "Environment" "Path"
        ${If} ${Errors}
          StrCpy $R2 ""
        ${EndIf}
      ${EndIf}
    ${EndIf}
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; $R4 := the PATH in $R0 without the entries that equal $R6 (letter case
; aside, as Windows compares paths), $R5 := how many there were. Every other
; entry, empty ones included, stays as it stood.
Function ${UN}FilterPath
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $R4 ""
  StrCpy $R5 0
  StrCpy $0 $R0 ; what is left to look at
  StrCpy $3 0   ; entries kept so far
  ${Do}
    ; $1: the length of the next entry
    StrCpy $1 0
    ${Do}
      StrCpy $2 $0 1 $1
      ${If} $2 == ";"
      ${OrIf} $2 == ""
        ${Break}
      ${EndIf}
      IntOp $1 $1 + 1
    ${Loop}
    StrCpy $2 $0 $1
    ${If} $2 == $R6
      IntOp $R5 $R5 + 1
    ${Else}
      ${If} $3 = 0
        StrCpy $R4 $2
      ${Else}
        StrCpy $R4 "$R4;$2"
      ${EndIf}
      IntOp $3 $3 + 1
    ${EndIf}
    StrLen $2 $0
    ${If} $1 >= $2
      ${Break}
    ${EndIf}
    IntOp $1 $1 + 1
    StrCpy $0 $0 "" $1
  ${Loop}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; Writes $R4 as the user's PATH, in the type it had ($R1), or removes the
; value when nothing is left, and tells the running programs (Explorer, so
; that consoles started from then on have it).
Function ${UN}WriteUserPath
  Push $0
  ${If} $R4 == ""
    DeleteRegValue HKCU "Environment" "Path"
  ${ElseIf} $R1 = 1
    WriteRegStr HKCU "Environment" "Path" $R4
  ${Else}
    WriteRegExpandStr HKCU "Environment" "Path" $R4
  ${EndIf}
  System::Call 'user32::SendMessageTimeoutW(p 0xffff, i 0x1A, p 0, w "Environment", i 2, i 5000, *p .r0)'
  Pop $0
FunctionEnd

; Takes the entry that the installation added (PathEntry) off the user's
; PATH again.
Function ${UN}RemovePathEntry
  ReadRegStr $R6 HKCU "${UNINSTALL_KEY}" "PathEntry"
  ${If} $R6 == ""
    Return
  ${EndIf}
  Call ${UN}ReadUserPath
  ${If} $R2 == "ok"
    Call ${UN}FilterPath
    ${If} $R5 > 0
      Call ${UN}WriteUserPath
    ${EndIf}
  ${EndIf}
  DeleteRegValue HKCU "${UNINSTALL_KEY}" "PathEntry"
FunctionEnd
!macroend
!insertmacro PathFunctions ""
!insertmacro PathFunctions "un."

; The choice whether the program folder goes on the PATH: a page with a check
; box after the folder, on at first; silent (/S), the folder goes on the PATH.
Var AddToPath
Var AddToPathBox

Function .onInit
  StrCpy $AddToPath ${BST_CHECKED}
FunctionEnd

Function PathPage
  !insertmacro MUI_HEADER_TEXT "Eingabeaufforderung" "fmsconv in jeder Eingabeaufforderung aufrufen"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0u 0u 100% 48u "fmsconv.exe, das Programm für die Eingabeaufforderung (cmd, PowerShell), lässt sich in jedem Ordner mit seinem Namen aufrufen, wenn der Programmordner im Suchpfad (PATH) steht. Die Installation nimmt nur diesen einen Ordner in den Suchpfad Ihres Benutzerkontos auf, die Deinstallation nimmt ihn wieder heraus; andere Einträge bleiben, wie sie sind."
  Pop $0
  ${NSD_CreateCheckbox} 0u 56u 100% 12u "&Programmordner in den Suchpfad (PATH) aufnehmen"
  Pop $AddToPathBox
  ${NSD_SetState} $AddToPathBox $AddToPath
  ${NSD_CreateLabel} 12u 70u 100% 12u "$INSTDIR"
  Pop $0
  nsDialogs::Show
FunctionEnd

Function PathPageLeave
  ${NSD_GetState} $AddToPathBox $AddToPath
FunctionEnd

; Puts the program folder on the user's PATH, at its end, unless it is there.
Function AddPathEntry
  ; Another folder that an earlier installation added goes first.
  ReadRegStr $R6 HKCU "${UNINSTALL_KEY}" "PathEntry"
  ${If} $R6 != ""
  ${AndIf} $R6 != $INSTDIR
    Call RemovePathEntry
  ${EndIf}
  Call ReadUserPath
  ${If} $R2 != "ok"
    MessageBox MB_OK|MB_ICONEXCLAMATION "Der Suchpfad (PATH) Ihres Benutzerkontos ist zu lang, um ihn hier sicher zu ändern: der Programmordner wurde nicht aufgenommen.$\r$\nfmsconv.exe liegt in $INSTDIR." /SD IDOK
    Return
  ${EndIf}
  StrCpy $R6 $INSTDIR
  Call FilterPath
  ${If} $R5 > 0
    Return
  ${EndIf}
  ; After an entry of its own; a PATH that ends in ";" keeps ending so.
  StrCpy $0 $R0 1 -1
  ${If} $R0 == ""
    StrCpy $R4 $INSTDIR
  ${ElseIf} $0 == ";"
    StrCpy $R4 "$R0$INSTDIR;"
  ${Else}
    StrCpy $R4 "$R0;$INSTDIR"
  ${EndIf}
  StrLen $0 $R4
  ${If} $0 >= ${NSIS_MAX_STRLEN}
    MessageBox MB_OK|MB_ICONEXCLAMATION "Der Suchpfad (PATH) Ihres Benutzerkontos ist zu lang, um ihn hier sicher zu ändern: der Programmordner wurde nicht aufgenommen.$\r$\nfmsconv.exe liegt in $INSTDIR." /SD IDOK
    Return
  ${EndIf}
  Call WriteUserPath
  WriteRegStr HKCU "${UNINSTALL_KEY}" "PathEntry" $INSTDIR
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

; After the program is in place: the folder on the PATH as chosen (also when
; the choice is off: an entry that an earlier installation added then goes).
Section "-Suchpfad"
  ${If} $AddToPath == ${BST_CHECKED}
    Call AddPathEntry
  ${Else}
    Call RemovePathEntry
  ${EndIf}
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

  ; The entry on the PATH that the installation added, and what the program
  ; remembered (the files used last). The user's lists stay.
  Call un.RemovePathEntry
  DeleteRegKey HKCU "Software\${PRODUCT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
