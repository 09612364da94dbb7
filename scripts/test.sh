#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, and runs every test. Started as root, it runs the
# suite a second time as an unprivileged user: root reads and writes every file whatever its
# permissions, so only that run shows what a user meets with files they may not read or write.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
build=$PWD/build

run_suite() {
  ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)" --timeout 300
}

if [ "$(id -u)" -ne 0 ]; then
  run_suite "$build"
  exit
fi

status=0
echo "== the suite as root"
run_suite "$build" || status=1

# The unprivileged run: a user with no login (VELMORA_TEST_USER, else nobody) and a home, temp
# and runtime folder of its own under a short path, since socket names live there.
user=${VELMORA_TEST_USER:-nobody}
uid=$(id -u "$user")
gid=$(id -g "$user")
as_user=(setpriv --reuid="$uid" --regid="$gid" --clear-groups)
if ! "${as_user[@]}" test -r "$build/CTestTestfile.cmake" -a -x "$build/program/Velmora"; then
  echo "The build tree $build cannot be read by the user $user: the suite cannot run as an ordinary user." >&2
  echo "Give every folder on the way to it read and search permission for others, then run this again." >&2
  exit 1
fi
home=$(mktemp -d /tmp/vt.XXXXXX)
trap 'rm -rf "$home"' EXIT
mkdir "$home/tmp" "$home/run"
# ctest writes its logs beside the CTestTestfile it starts from; this one only points at the
# build tree, which stays root's.
printf 'subdirs("%s")\n' "$build" >"$home/CTestTestfile.cmake"
chown -R "$uid:$gid" "$home"
chmod -R 0700 "$home"

echo "== the suite as the unprivileged user $user"
"${as_user[@]}" env -u tmp -u temp -u TMP -u TEMP HOME="$home" TMPDIR="$home/tmp" XDG_RUNTIME_DIR="$home/run" \
  ctest --test-dir "$home" --output-on-failure --parallel "$(nproc)" --timeout 300 || status=1
exit $status
