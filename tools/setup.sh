#!/usr/bin/env bash
# Shared set-up for ./play and ./check: installs what is missing, configures, builds and bakes.
# Usage: tools/setup.sh PRESET [TARGET...]
#        tools/setup.sh --packages    only installs what is missing (./check, before its two builds start)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

preset=${1:-release}
shift || true

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < tools/packages.txt

# A machine may carry its own Node.js build, which ships npm and conflicts with Debian's npm package.
if command -v npm >/dev/null && command -v node >/dev/null; then
  kept=()
  for pkg in "${missing[@]}"; do [[ "$pkg" == nodejs || "$pkg" == npm ]] || kept+=("$pkg"); done
  missing=("${kept[@]}")
fi

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The icon set comes from npm at the version the lock file names; it is never committed.
if [[ ! -d tools/icons/node_modules/@iconify-json/fluent-emoji-flat ]]; then
  (cd tools/icons && npm ci --no-audit --no-fund --silent)
fi

[[ $preset == --packages ]] && exit 0

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
jobs=${JOBS:-$(nproc)}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs" ${1:+--target "$@"}
