#!/usr/bin/env bash
# Runs a command on a virtual X display with a real window manager (openbox), which frames,
# places and maximises windows as a desktop does.
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  trap "kill $wm 2>/dev/null" EXIT
  # The window manager is up once it has announced itself on the root window. A loaded machine
  # can take many seconds to start it; without it every wait for a frame would run to its end.
  up=0
  for _ in $(seq 600); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then up=1; break; fi
    kill -0 $wm 2>/dev/null || break
    sleep 0.05
  done
  if [ $up -ne 1 ]; then
    echo "openbox did not come up on the virtual display" >&2
    exit 1
  fi
  QT_QPA_PLATFORM=xcb "$@"
' bash "$@"
