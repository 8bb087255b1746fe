# Installs the Debian packages named as arguments when some are missing (sourced by the scripts).

# vornik_as_root COMMAND...: runs COMMAND as root (through sudo when not root), with debconf kept
# from asking, since sudo would drop an exported DEBIAN_FRONTEND.
vornik_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive "$@"
  else
    command -v sudo >/dev/null || { echo "Need root or sudo to run: $*" >&2; return 1; }
    sudo DEBIAN_FRONTEND=noninteractive "$@"
  fi
}

# vornik_apt_get ARGUMENTS...: apt-get as root, once more after refreshing the package lists when
# it fails, since a fresh machine may have none yet.
vornik_apt_get() {
  vornik_as_root apt-get "$@" || { vornik_as_root apt-get update && vornik_as_root apt-get "$@"; }
}

vornik_install_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  vornik_apt_get install -y --no-install-recommends "${missing[@]}"
}

# What building the game needs (debian/control's Build-Depends hold the same; libsdl2-dev for its
# headers only: SDL2 is loaded when its window is used).
VORNIK_BUILD_PACKAGES=(cmake ninja-build g++ clang llvm pkg-config libsdl2-dev libx11-dev
  libxrender-dev libxext-dev libxrandr-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-dejavu-core)
# What building the Debian package needs besides, and what checks it.
VORNIK_PACKAGE_PACKAGES=(dpkg-dev debhelper lintian appstream desktop-file-utils git)
# What the tests need besides: the package's among them, since one test builds it.
VORNIK_TEST_PACKAGES=(googletest libgtest-dev xvfb xdotool libx11-dev groff-base clang-format
  "${VORNIK_PACKAGE_PACKAGES[@]}")
# What the benchmarks need besides the tests' X server tools: the peers they are measured against,
# a session bus as on a desktop, and callgrind.
VORNIK_BENCH_PACKAGES=(xvfb xdotool libx11-dev sgt-puzzles gnome-mastermind dbus-daemon valgrind)
