; The Windows installer: the unpacked zip's folder (SOURCE) into Program
; Files, Start menu entries for both programs and the README, .sfc files
; opened by Scrivel (as the Linux desktop entry claims SNES ROMs), and an
; uninstaller. Made by scripts/build-windows.sh --installer:
;   makensis -DVERSION=1.1.0 -DSOURCE=DIR -DOUTFILE=setup.exe installer.nsi

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "x64.nsh"

!define NAME "Scrivel and Packwell"
!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ScrivelPackwell"
!define PROGID "ScrivelPackwell.sfc"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${NAME}"
InstallDirRegKey HKLM "${KEY}" "InstallLocation"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\licences\scrivel-packwell.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\scrivel.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Scrivel"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "${NAME} needs 64-bit Windows."
    Abort
  ${EndIf}
  SetRegView 64
FunctionEnd

Section "Programs"
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${NAME}"
  CreateShortcut "$SMPROGRAMS\${NAME}\Scrivel.lnk" "$INSTDIR\scrivel.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}\Packwell.lnk" "$INSTDIR\packwell.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}\README.lnk" "$INSTDIR\README.txt"
  CreateShortcut "$SMPROGRAMS\${NAME}\Uninstall.lnk" "$INSTDIR\uninstall.exe"

  ; .sfc opens in Scrivel; an association another program holds is left
  ; alone, and Scrivel is offered in "Open with" either way.
  WriteRegStr HKLM "Software\Classes\${PROGID}" "" "SNES ROM image"
  WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\scrivel.exe,0"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\scrivel.exe" "%1"'
  WriteRegStr HKLM "Software\Classes\.sfc\OpenWithProgids" "${PROGID}" ""
  ReadRegStr $0 HKLM "Software\Classes\.sfc" ""
  ${If} $0 == ""
    WriteRegStr HKLM "Software\Classes\.sfc" "" "${PROGID}"
  ${EndIf}
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr HKLM "${KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKLM "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\scrivel.exe"
  WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${NAME}\*.lnk"
  RMDir "$SMPROGRAMS\${NAME}"
  ReadRegStr $0 HKLM "Software\Classes\.sfc" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue HKLM "Software\Classes\.sfc" ""
  ${EndIf}
  DeleteRegValue HKLM "Software\Classes\.sfc\OpenWithProgids" "${PROGID}"
  DeleteRegKey HKLM "Software\Classes\${PROGID}"
  DeleteRegKey HKLM "${KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  ; Only what the installer put there: a user's scripts and ROMs in the
  ; folder (the demo's Dumps, say) stay.
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\licences"
  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\demo\demo.sfc"
  Delete "$INSTDIR\demo\demo-blocks.txt"
  Delete "$INSTDIR\demo\demo.tbl"
  Delete "$INSTDIR\demo\gamefont.png"
  Delete "$INSTDIR\demo\previewfont.png"
  RMDir "$INSTDIR\demo\Dumps"
  RMDir "$INSTDIR\demo"
  RMDir "$INSTDIR"
SectionEnd
