#!/usr/bin/env bash
# Runs a command on a virtual X display with a real window manager (openbox), which frames,
# places and maximises windows as a desktop does.
# -noreset: by default the server resets when its last client leaves, and a window manager
# connecting just then (after the first xprop below has come and gone) is refused the display.
set -euo pipefail
exec xvfb-run -a -s "-noreset -screen 0 1600x1000x24" bash -c '
  log=$(mktemp)
  wm=
  trap "[ -n \"\$wm\" ] && kill \$wm 2>/dev/null; rm -f $log" EXIT
  # The window manager is up once it has announced itself on the root window. A loaded machine
  # can take many seconds to start it; one that gives up on the way is started again.
  up=0
  deadline=$((SECONDS + 120))
  for attempt in 1 2 3; do
    openbox --sm-disable >"$log" 2>&1 &
    wm=$!
    while [ $SECONDS -lt $deadline ]; do
      if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then up=1; break; fi
      kill -0 $wm 2>/dev/null || break
      sleep 0.05
    done
    [ $up -eq 1 ] || [ $SECONDS -ge $deadline ] && break
  done
  if [ $up -ne 1 ]; then
    echo "openbox did not come up on the virtual display $DISPLAY: $(cat "$log")" >&2
    exit 1
  fi
  QT_QPA_PLATFORM=xcb "$@"
' bash "$@"
