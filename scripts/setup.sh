#!/usr/bin/env bash
# Installs what the build needs on a Debian machine, when it is missing. Safe to run again.
set -euo pipefail

packages=(cmake make g++ pkgconf libgtest-dev libbenchmark-dev libcli11-dev libpng-dev libcairo2-dev
  fonts-liberation2 clang libclang-rt-14-dev libcpp-httplib-dev nlohmann-json3-dev "$@")
# The browser tests: Debian's Chromium, and Node.js with npm for puppeteer-core (a machine with
# a Node.js of its own keeps it).
packages+=(chromium)
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
