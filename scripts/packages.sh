# Installs the Debian packages named as arguments when some are missing (sourced by the scripts).
vornik_install_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  # A fresh machine may have no package lists yet.
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" ||
    { "${sudo[@]}" apt-get update && "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; }
}

# What building the game needs (libsdl2-dev for its headers only: SDL2 is loaded when its window is used).
VORNIK_BUILD_PACKAGES=(cmake ninja-build g++ clang llvm pkg-config libx11-dev libxrender-dev libxext-dev
  libxrandr-dev libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-dejavu-core)
# What the tests need besides.
VORNIK_TEST_PACKAGES=(googletest libgtest-dev xvfb xdotool libx11-dev groff-base)
# What the benchmarks need besides the tests' X server tools: the peers they are measured against,
# a session bus as on a desktop, and callgrind.
VORNIK_BENCH_PACKAGES=(xvfb xdotool libx11-dev sgt-puzzles gnome-mastermind dbus-daemon valgrind)
