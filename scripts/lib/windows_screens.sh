#!/usr/bin/env bash
# Run by scripts/windows under a virtual display of 1366 × 768: installs the
# Windows program silently into a Wine prefix of its own (a Japanese Windows
# with the locale scripts/windows made), checks what the installer left (the
# files without debug sections, the Start menu and desktop shortcuts, the
# entry in Windows' list of programs), and then, at 100 % and at 150 %
# scaling, starts the program as a user would and goes with the keyboard
# through the worked example (100000 kWh, 48430 kvarh, 392 h, 95 %) to every
# window: the three screens, 標準容量の選定 and 月別の力率, with a picture of
# each, typing at once after each hand-over from one window to the next. While
# the program runs, installing again and uninstalling must fail and change
# nothing; once it is closed, the uninstaller must leave nothing it installed.
#   windows_screens.sh SETUP.exe SCREENSHOT_FOLDER
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1366x768x24" "$0" "$@"
fi
source "$(dirname "$0")/windows_checks.sh"
setup=$(realpath "$1")
shots=$2
mkdir -p "$shots"
version=$(basename "$setup" | sed 's/^kandelo-\(.*\)-setup\.exe$/\1/')
export WINEDEBUG=-all WINEARCH=win64 LANG=ja_JP.UTF-8
export LOCPATH WINEPREFIX
LOCPATH=$(dirname "$setup")/locale
WINEPREFIX=$(realpath "$(dirname "$setup")")/wine-install
rm -rf "$WINEPREFIX"
wineboot --init > /dev/null 2>&1
wineserver -w
fail() {
    echo "$1" >&2
    exit 1
}

wine "$setup" /S || fail "The silent installation failed"
wineserver -w
folder=
for candidate in "$WINEPREFIX/drive_c/Program Files/Kandelo" "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Programs/Kandelo"; do
    [ -x "$candidate/kandelo.exe" ] && folder=$candidate
done
[ -n "$folder" ] || fail "The installer installed no kandelo.exe"
windowsFolder=$(winepath -w "$folder")
find "$WINEPREFIX/drive_c" -name 'Kandelo.lnk' -path '*Start Menu*' | grep -q . || fail "No Start-menu entry"
find "$WINEPREFIX/drive_c" -name 'Kandelo.lnk' -path '*Desktop*' | grep -q . || fail "No desktop shortcut"
check_stripped "$folder"

# The entry in the list of programs: every field Windows shows, the size as installed.
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Kandelo'
entry=$( { wine reg query "HKLM\\$key" /reg:64 2> /dev/null || wine reg query "HKCU\\$key" 2> /dev/null; } | tr -d '\r')
field() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<< "$entry"; }
[ "$(field DisplayName)" = "KandeloVer$version" ] || fail "Entry: DisplayName $(field DisplayName)"
[ "$(field DisplayVersion)" = "$version" ] || fail "Entry: DisplayVersion $(field DisplayVersion)"
[ -n "$(field Publisher)" ] || fail "Entry: no Publisher"
[ "$(field DisplayIcon)" = "$windowsFolder\\kandelo.exe,0" ] || fail "Entry: DisplayIcon $(field DisplayIcon)"
[ "$(field InstallLocation)" = "$windowsFolder" ] || fail "Entry: InstallLocation $(field InstallLocation)"
field UninstallString | grep -qF "\"$windowsFolder\\uninstall.exe\"" || fail "Entry: UninstallString $(field UninstallString)"
field QuietUninstallString | grep -q ' /S$' || fail "Entry: QuietUninstallString $(field QuietUninstallString)"
estimated=$(( $(field EstimatedSize) ))
installed=$(du -sk "$folder" | cut -f1)
[ $(( estimated * 100 / installed )) -ge 95 ] && [ $(( estimated * 100 / installed )) -le 105 ] \
    || fail "Entry: EstimatedSize $estimated KiB for $installed KiB installed"
echo "Installed: $installed KiB, kandelo.exe $(stat -c %s "$folder/kandelo.exe") bytes; the entry names $(field Publisher)"

# The program on Wine's own desktop, which draws the windows with their frames
# and titles and gives the focus as Windows does, at the scaling given.
desktop=
start_program() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f > /dev/null 2>&1
    wineserver -w
    wine explorer /desktop=Kandelo,1366x768 "$folder/kandelo.exe" &
    desktop=
    for _ in $(seq 100); do
        desktop=$(xdotool search --name '^Kandelo - Wine desktop$' 2> /dev/null | head -n 1 || true)
        [ -n "$desktop" ] && break
        sleep 0.2
    done
    [ -n "$desktop" ] || fail "Wine's desktop did not appear"
}

# A picture of the desktop; each must differ from the last.
last=
shoot() {
    sleep 2
    xdotool mousemove --window "$desktop" 1360 760 # out of the windows' way: no hint in the picture
    sleep 0.5
    import -window "$desktop" "$shots/$1.png"
    if [ -n "$last" ] && compare -metric AE "$last" "$shots/$1.png" null: 2> /dev/null; then
        fail "The screen did not change for $1"
    fi
    last=$shots/$1.png
}

# Keys go to the window in front, as typed on the keyboard: the desktop
# takes them with the pointer on it.
keys() {
    xdotool windowfocus --sync "$desktop" mousemove --window "$desktop" 683 384
    sleep 0.3
    xdotool "$@"
}

# Types a figure into the dialog and presses Enter twice: to OK, and OK.
enter() {
    sleep 1.5
    keys type --delay 80 "$1"
    keys key --delay 250 Return Return
}

# Every window, at a scaling: the pictures are named with the suffix given.
every_window() {
    local suffix=$1
    shoot "windows-input-dialog$suffix"
    enter 100000
    enter 48430
    shoot "windows-power-factor$suffix"
    # Tab to the small option under the figures, Space for the improve button,
    # Enter to press it; the hours and the target typed at once after it.
    keys key --delay 400 Tab space Return type --delay 80 392
    keys key --delay 250 Return Return
    enter 95
    shoot "windows-capacitor-sizing$suffix"
    keys key ctrl+t
    shoot "windows-selection$suffix"
    keys key Escape ctrl+m
    shoot "windows-months$suffix"
    keys key alt+F4
    # 戻　る, and at once the way to the sizing again on the power-factor
    # screen: its option, its improve button, the hours and the target.
    keys key --delay 400 shift+Tab shift+Tab space Tab space Return type --delay 80 392
    keys key --delay 250 Return Return
    enter 95
    sleep 2
    xdotool mousemove --window "$desktop" 1360 760
    sleep 0.5
    # The same window as the first time, wherever it now stands: each picture
    # cut to what stands on the desktop, right of its shortcut icons.
    import -window "$desktop" "$shots/again.png"
    local picture
    for picture in "$shots/windows-capacitor-sizing$suffix.png" "$shots/again.png"; do
        convert "$picture" -crop +110+0 +repage -trim +repage "$picture.window.png"
    done
    compare -metric AE "$shots/windows-capacitor-sizing$suffix.png.window.png" "$shots/again.png.window.png" null: 2> /dev/null \
        || fail "Keys typed at once after 戻　る did not all reach the program"
    rm "$shots/again.png" "$shots"/*.window.png
}

# What is installed, file by file, to tell that nothing changed.
inventory() {
    find "$folder" -type f -printf '%P %s %T@\n' | LC_ALL=C sort
}

start_program 96
every_window ""
# While it runs, a silent installation and uninstallation fail with status 2
# and change nothing. The uninstaller runs in place (_?=) to give its status.
before=$(inventory)
set +e
wine "$setup" /S
installed_status=$?
printf '@"%s\\uninstall.exe" /S _?=%s\r\n@exit /b %%ERRORLEVEL%%\r\n' "$windowsFolder" "$windowsFolder" \
    > "$WINEPREFIX/drive_c/uninstall-in-place.bat"
wine cmd /c 'C:\uninstall-in-place.bat'
uninstalled_status=$?
set -e
[ "$installed_status" = 2 ] || fail "Installed over the running program: status $installed_status"
[ "$uninstalled_status" = 2 ] || fail "Uninstalled while the program ran: status $uninstalled_status"
[ "$(inventory)" = "$before" ] || fail "The installer or the uninstaller changed files while the program ran"
{ wine reg query "HKLM\\$key" /reg:64 || wine reg query "HKCU\\$key"; } > /dev/null 2>&1 \
    || fail "The uninstaller removed its entry while the program ran"
wineserver -k || true
wineserver -w

start_program 144
every_window "-150"
wineserver -k || true
wineserver -w

wine "$folder/uninstall.exe" /S
wineserver -w
sleep 2
wineserver -w
left=$( { [ -e "$folder" ] && echo "$folder"; find "$WINEPREFIX/drive_c" -name 'Kandelo*.lnk'; } || true)
if [ -n "$left" ] || wine reg query "HKCU\\$key" > /dev/null 2>&1 || wine reg query "HKLM\\$key" /reg:64 > /dev/null 2>&1; then
    fail "The uninstaller left: $left"
fi
echo "Installed, refused while running, every window pictured at 100 % and 150 %, and uninstalled: pictures in $shots"
