#!/usr/bin/env bash
# Installs what is missing, builds, makes the Debian package and installs it
# with apt-get (which also installs what the package depends on). Remove it
# again with: sudo apt-get remove htx-reader
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
"$here/scripts/build.sh" "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
rm -f "$here"/build/htx-reader_*.deb
(cd "$here/build" && cpack -G DEB >/dev/null)
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get install -y "$(ls "$here"/build/htx-reader_*.deb)"
