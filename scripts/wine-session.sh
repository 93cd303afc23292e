# Sourced by scripts/test.sh: a private X display and a fresh Wine prefix for the Windows tests.
#   wine_session_start   starts Xvfb on a free display, makes the prefix, exports DISPLAY,
#                        WINEPREFIX and WINEDEBUG, and keeps one wineserver up for all tests
#   wine_session_stop    ends that wineserver and that Xvfb (by process id) and removes the prefix

wine_session_xvfb_pid=""
wine_session_prefix=""

wine_session_start() {
  local wine64 wineserver displayfile
  wine64="$(command -v wine64 || echo /usr/lib/wine/wine64)"
  wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
  export WINEDEBUG=-all

  # -displayfd: Xvfb takes the first free display number and writes it to the descriptor.
  displayfile="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
  wine_session_xvfb_pid=$!
  local waited=0
  until [ -s "$displayfile" ]; do
    if ! kill -0 "$wine_session_xvfb_pid" 2>/dev/null || [ $waited -ge 200 ]; then
      echo "wine-session: Xvfb did not start" >&2
      rm -f "$displayfile"
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  export DISPLAY=":$(head -n1 "$displayfile")"
  rm -f "$displayfile"

  # A 64-bit prefix, made by wine64: both builds' programs run in it, the i686 ones through
  # Wine's 32-bit loader (/usr/lib/wine/wine) as on 64-bit Windows.
  wine_session_prefix="$(mktemp -d "${TMPDIR:-/tmp}/korvane-wine.XXXXXX")"
  export WINEPREFIX="$wine_session_prefix"
  "$wine64" wineboot -i >/dev/null 2>&1
  "$wineserver" -w
  # The dialogs' fonts and the caption buttons' symbols, from Wine's own fonts.
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  # A Wine desktop window draws caption bars, which bare Xvfb (no window manager) does not.
  local reg="$WINEPREFIX/korvane-desktop.reg"
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n"Desktop"="Default"\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"Default"="1024x768"\r\n' >"$reg"
  "$wine64" regedit /S "Z:${reg//\//\\}" >/dev/null 2>&1
  "$wineserver" -w
  # One server for every test from here on, instead of one start per Wine process.
  "$wineserver" -p
  echo "wine-session: display $DISPLAY, prefix $WINEPREFIX"
}

wine_session_stop() {
  local wineserver
  wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
  if [ -n "$wine_session_prefix" ]; then
    WINEPREFIX="$wine_session_prefix" "$wineserver" -k 2>/dev/null || true
    rm -rf "$wine_session_prefix"
    wine_session_prefix=""
  fi
  if [ -n "$wine_session_xvfb_pid" ]; then
    kill "$wine_session_xvfb_pid" 2>/dev/null || true
    wait "$wine_session_xvfb_pid" 2>/dev/null || true
    wine_session_xvfb_pid=""
  fi
}
