#!/usr/bin/env bash
# The main command: installs what the build needs when it is missing, builds the module, the
# stand-in host and panelsim, and starts the browser cockpit (panelsim serve): open the address
# it prints. Ctrl-C stops it. Arguments go to panelsim serve: --port N (default 8018),
# --address A (default 127.0.0.1, this machine only), --panel FILE, --start load|cold|easy.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" >/dev/null
exec "$root/build/panelsim" serve "$@"
