; The Windows installer of Vorlux File Converter NRW (NSIS 3, built by
; scripts/package-windows.sh): a per-user installation without administrator
; rights into %LOCALAPPDATA%\Programs, a Start-menu entry, .bos files opened
; with the program, and an uninstaller registered for the user. Silent with
; /S (and /D=FOLDER, given last, for another folder).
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

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "${PRODUCT} starten"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\LIESMICH.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "LIESMICH anzeigen"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; The per-user folder (%LOCALAPPDATA%\vorlux-file-converter) with the user's
; own lists is the program's, not the installation's: neither the
; installation nor the uninstallation touches it.

Section "Programm" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${STAGE}\${EXE}"
  File "${STAGE}\fmsconv.exe"
  File "${STAGE}\LIESMICH.txt"
  File "${STAGE}\LICENSE.txt"
  ; The sample lists: the program fills the per-user folder from them once.
  SetOutPath "$INSTDIR\data"
  File "${STAGE}\data\*.*"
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
  Delete "$INSTDIR\${EXE}"
  Delete "$INSTDIR\fmsconv.exe"
  Delete "$INSTDIR\LIESMICH.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\data\kfz1.fms"
  Delete "$INSTDIR\data\rufname.fms"
  Delete "$INSTDIR\data\orte.fms"
  Delete "$INSTDIR\data\hiorgl.fms"
  Delete "$INSTDIR\data\hiorgk.fms"
  Delete "$INSTDIR\data\pol.fms"
  Delete "$INSTDIR\data\help.txt"
  RMDir "$INSTDIR\data"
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
