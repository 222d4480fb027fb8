#!/usr/bin/env bash
# Runs the screen-reader tests: the real program on a virtual screen with its own D-Bus session
# and accessibility bus, driven and read by an AT-SPI client (tests/reader/reader_test.py) as a
# screen reader or voice control drives and reads it.
#   usage: tests/reader/run.sh PROGRAM_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${READER_TEST_INNER:-}" != 1 ]; then
  for tool in xvfb-run dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "missing $tool: tools/install-deps.sh installs it" >&2; exit 1; }
  done
  export READER_TEST_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true' EXIT
# Debian's pyatspi is built for Debian's own python.
/usr/bin/python3 "$here/reader_test.py" "$@"
