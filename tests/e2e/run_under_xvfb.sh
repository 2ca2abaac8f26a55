#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vennaro
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private X server of its own, which ends with it.
set -euo pipefail

displayfile=$(mktemp)
trap 'rm -f "$displayfile"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null; wait 2>/dev/null || true' EXIT
# Large enough for the main window and the splash window at scale 2.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$displayfile" ] && break
    sleep 0.05
done
[ -s "$displayfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$displayfile")"
export QT_QPA_PLATFORM=xcb
"$@"
