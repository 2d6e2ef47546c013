#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when all are present.
# With --check it installs nothing: it names the missing packages and fails,
# for the targets that must not change the system (make, install, package).
set -euo pipefail
check_only=0
[[ ${1:-} == --check ]] && check_only=1

PACKAGES=(
  cmake ninja-build g++ make pkg-config ccache
  qt6-base-dev libgl-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  xvfb xauth
  tiled
  mgba-qt x11-utils
)
# The fuzzers need clang with its sanitizer runtimes.
if [[ "${QUORVEL_FUZZ_DEPS:-0}" == 1 ]]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

# CI opens the comparison's HTML report in a headless browser (the test is
# skipped where none is installed).
if [[ "${QUORVEL_BROWSER_DEPS:-0}" == 1 ]]; then
  PACKAGES+=(chromium)
fi

# Packaging and the install check: the validators, lintian and what CPack's
# dependency scan calls.
if [[ "${QUORVEL_PACKAGE_DEPS:-0}" == 1 ]]; then
  PACKAGES+=(desktop-file-utils appstream lintian shared-mime-info libglib2.0-bin dpkg-dev file fakeroot)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $check_only == 1 ]]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  flags=""
  [[ "${QUORVEL_PACKAGE_DEPS:-0}" == 1 ]] && flags+=" QUORVEL_PACKAGE_DEPS=1"
  [[ "${QUORVEL_FUZZ_DEPS:-0}" == 1 ]] && flags+=" QUORVEL_FUZZ_DEPS=1"
  echo "Install them with 'make deps${flags}' (or: apt-get install ${missing[*]})." >&2
  exit 1
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
