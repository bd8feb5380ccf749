; The installer of Kandelo for Windows, built by scripts/windows with makensis:
;   makensis -DDEFINITIONS=<build>/data/windows/installer.nsh -DSTAGE=<the installed folder> -DOUTFILE=<setup.exe> installer.nsi
; (installer.nsh, made by data/windows/CMakeLists.txt, names the version, the
; publisher, the icon, the licence and the running program's mark.)
; A user without administrator rights installs for themselves (under
; %LOCALAPPDATA%\Programs); run as administrator it installs for every user
; (under Program Files); installed again, it keeps to the users and the
; folder of the copy there is. On the command line: /S installs without a window;
; /CurrentUser and /AllUsers choose; /NoDesktop leaves out the desktop
; shortcut; /Path puts the folder on the PATH (the user's, or for every user
; the system's). While Kandelo runs, the installer and the uninstaller ask
; the user to end it; without a window they end with exit status 2 and
; change nothing. The uninstaller removes everything it installed, and says
; it did only once every file is gone.
; A 64-bit installer, for a 64-bit program.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!include "${DEFINITIONS}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Kandelo"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kandelo"
; Installed again, for the same users and in the same folder as before: a
; copy installed for the user alone is not joined by a second for everyone.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define USER_ENVIRONMENT "Environment"
!define SYSTEM_ENVIRONMENT "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh
!include StrFunc.nsh
!include WinMessages.nsh
${Using:StrFunc} StrStr
${Using:StrFunc} UnStrStr
${Using:StrFunc} UnStrRep

Name "KandeloVer${VERSION}"
OutFile "${OUTFILE}"
BrandingText "KandeloVer${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1041 "ProductName" "KandeloVer${VERSION}"
VIAddVersionKey /LANG=1041 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1041 "FileDescription" "Kandelo ${VERSION} のインストーラー"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "MIT License"
; A file that cannot be replaced stops the installation rather than being skipped.
AllowSkipFiles off

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${MUI_ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\kandelo.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Kandelo を起動する"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

; Waits while Kandelo runs (its mark, src/app/running_mark.h), asking the user
; to end it; cancelled, or without a window, the run ends with exit status 2
; before anything is changed.
!macro WAIT_WHILE_KANDELO_RUNS
    ${Do}
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK}") p .r0'
        ${If} $0 = 0
            ${Break}
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r0)'
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "Kandelo が起動しています。$\r$\n$\r$\nKandelo を終了してから［再試行］を押してください。" \
            /SD IDCANCEL IDRETRY +3
        SetErrorLevel 2
        Quit
    ${Loop}
!macroend

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
    !insertmacro WAIT_WHILE_KANDELO_RUNS
FunctionEnd

; The registry key and value of the PATH this installation changes: the
; user's, or for every user the system's.
!macro ENVIRONMENT_KEY UN
Function ${UN}environmentKey
    ${If} $MultiUser.InstallMode == AllUsers
        StrCpy $R8 "HKLM"
    ${Else}
        StrCpy $R8 "HKCU"
    ${EndIf}
FunctionEnd
!macroend
!insertmacro ENVIRONMENT_KEY ""
!insertmacro ENVIRONMENT_KEY "un."

; The PATH in $R9: empty with the error flag when it is longer than the
; installer can hold, which it then leaves alone.
!macro READ_PATH UN
Function ${UN}readPath
    Call ${UN}environmentKey
    ClearErrors
    ${If} $R8 == "HKLM"
        ReadRegStr $R9 HKLM "${SYSTEM_ENVIRONMENT}" "Path"
    ${Else}
        ReadRegStr $R9 HKCU "${USER_ENVIRONMENT}" "Path"
    ${EndIf}
    ${If} ${Errors}
    ${AndIf} $R8 == "HKCU"
        ; A user who never had a PATH of their own has none.
        StrCpy $R6 0
        ${Do}
            ClearErrors
            EnumRegValue $R7 HKCU "${USER_ENVIRONMENT}" $R6
            ${If} ${Errors}
            ${OrIf} $R7 == ""
                ClearErrors
                StrCpy $R9 ""
                ${Break}
            ${EndIf}
            ${If} $R7 == "Path"
                SetErrors
                ${Break}
            ${EndIf}
            IntOp $R6 $R6 + 1
        ${Loop}
    ${EndIf}
FunctionEnd
!macroend
!insertmacro READ_PATH ""
!insertmacro READ_PATH "un."

; Writes the PATH of $R9; a user's PATH left empty goes.
!macro WRITE_PATH UN
Function ${UN}writePath
    ${If} $R8 == "HKLM"
        WriteRegExpandStr HKLM "${SYSTEM_ENVIRONMENT}" "Path" $R9
    ${ElseIf} $R9 == ""
        DeleteRegValue HKCU "${USER_ENVIRONMENT}" "Path"
    ${Else}
        WriteRegExpandStr HKCU "${USER_ENVIRONMENT}" "Path" $R9
    ${EndIf}
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
FunctionEnd
!macroend
!insertmacro WRITE_PATH ""
!insertmacro WRITE_PATH "un."

Section "Kandelo" SecProgram
    SectionIn RO
    ; Kandelo may have been started while the pages were shown.
    !insertmacro WAIT_WHILE_KANDELO_RUNS
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\Kandelo.lnk" "$INSTDIR\kandelo.exe"
    CreateShortCut "$SMPROGRAMS\Kandelo 月別の力率.lnk" "$INSTDIR\kandelo.exe" "--months"
    ; The uninstaller, as Windows' list of programs shows it: the user's
    ; registry or the machine's, as the shell's context is (SHCTX).
    ${If} $MultiUser.InstallMode == AllUsers
        SetRegView 64
    ${EndIf}
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "KandeloVer${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kandelo.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "デスクトップ" SecDesktop
    CreateShortCut "$DESKTOP\Kandelo.lnk" "$INSTDIR\kandelo.exe"
SectionEnd

Section /o "PATH に追加" SecPath
    Call readPath
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONEXCLAMATION "PATH が長すぎるため、フォルダーを PATH に加えませんでした。" /SD IDOK
        Return
    ${EndIf}
    ${StrStr} $0 ";$R9;" ";$INSTDIR;"
    ${If} $0 != ""
        Return
    ${EndIf}
    ${If} $R9 == ""
        StrCpy $R9 "$INSTDIR"
    ${Else}
        StrCpy $R9 "$R9;$INSTDIR"
    ${EndIf}
    Call writePath
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "Kandelo の本体と、スタート メニューの項目です。"
    !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} "デスクトップに Kandelo のショートカットを置きます。"
    !insertmacro MUI_DESCRIPTION_TEXT ${SecPath} "Kandelo のフォルダーを PATH に加え、どのフォルダーのコマンド プロンプトからでも kandelo --batch などが使えるようにします。"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
    !insertmacro MULTIUSER_INIT
    !insertmacro WAIT_WHILE_KANDELO_RUNS
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/NoDesktop" $R1
    ${IfNot} ${Errors}
        !insertmacro UnselectSection ${SecDesktop}
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/Path" $R1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SecPath}
    ${EndIf}
FunctionEnd

; The first file or folder left in the installation folder, besides the
; uninstaller itself where it runs from there (_?=); empty when none is.
Function un.leftOver
    StrCpy $0 ""
    FindFirst $1 $2 "$INSTDIR\*.*"
    ${DoWhile} $2 != ""
        ${If} $2 != "."
        ${AndIf} $2 != ".."
        ${AndIf} "$INSTDIR\$2" != "$EXEPATH"
            StrCpy $0 "$INSTDIR\$2"
            ${Break}
        ${EndIf}
        FindNext $1 $2
    ${Loop}
    FindClose $1
FunctionEnd

Section "Uninstall"
    RMDir /r "$INSTDIR"
    Call un.leftOver
    ${If} $0 != ""
        MessageBox MB_OK|MB_ICONSTOP "削除できないファイルがあるため、アンインストールを終えられませんでした：$\r$\n$0$\r$\n$\r$\nKandelo を終了してから、もう一度アンインストールしてください。" /SD IDOK
        SetErrorLevel 2
        Abort
    ${EndIf}
    Delete "$SMPROGRAMS\Kandelo.lnk"
    Delete "$SMPROGRAMS\Kandelo 月別の力率.lnk"
    Delete "$DESKTOP\Kandelo.lnk"
    Call un.readPath
    ${IfNot} ${Errors}
        ${UnStrStr} $0 ";$R9;" ";$INSTDIR;"
        ${If} $0 != ""
            ${UnStrRep} $R9 ";$R9;" ";$INSTDIR;" ";"
            StrCpy $R9 $R9 -1 1
            Call un.writePath
        ${EndIf}
    ${EndIf}
    ${If} $MultiUser.InstallMode == AllUsers
        SetRegView 64
    ${EndIf}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
