#!/bin/sh
# The tray idle benchmark once, on a desktop of its own (Xvfb, openbox, trayer), so that it cannot
# rot unseen: it must start, go to the tray and measure. Whether the machine, shared as it may
# be, let it stay under its limit (exit 1) is the benchmark's report, not the suite's verdict.
bench=$1
for program in Xvfb openbox trayer; do
    command -v "$program" >/dev/null 2>&1 || { echo "$program is not installed"; exit 77; }
done
numberFile=$(mktemp)
Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp >"$numberFile" 2>/dev/null &
server=$!
tries=0
while ! grep -q '^[0-9]' "$numberFile" && [ $tries -lt 150 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
display=:$(head -n 1 "$numberFile")
rm -f "$numberFile"
DISPLAY=$display openbox >/dev/null 2>&1 &
manager=$!
DISPLAY=$display trayer --edge bottom --align right --widthtype request --height 24 >/dev/null 2>&1 &
tray=$!
# The benchmark waits for the notification area itself.
DISPLAY=$display QT_QPA_PLATFORM=xcb "$bench"
status=$?
kill "$tray" "$manager" "$server" 2>/dev/null
wait 2>/dev/null
[ "$status" -eq 0 ] || [ "$status" -eq 1 ]
