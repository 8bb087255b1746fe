# Installs the Debian packages named as arguments when some are missing (sourced by the scripts).

# vornik_as_root COMMAND...: runs COMMAND as root (through sudo when not root), with debconf kept
# from asking, since sudo would drop an exported DEBIAN_FRONTEND.
vornik_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive "$@"
  else
    sudo DEBIAN_FRONTEND=noninteractive "$@"
  fi
}

# vornik_can_be_root COMMAND: whether commands can run as root, asking sudo once (its password
# prompt, if any, comes here); when not, says so once, with who may run COMMAND instead.
vornik_can_be_root() {
  [ "$(id -u)" -eq 0 ] && return 0
  if ! command -v sudo >/dev/null; then
    echo "Installing Debian packages needs root, and sudo is not installed: run this again as root," \
      "or have root run: $1" >&2
    return 1
  fi
  sudo -v && return 0
  echo "sudo refused, so nothing was installed: have an administrator run, as root, $1" \
    "(or add you to the sudo group), then run this again." >&2
  return 1
}

# vornik_apt_get ARGUMENTS...: apt-get as root, once more after refreshing the package lists when
# it fails, since a fresh machine may have none yet.
vornik_apt_get() {
  vornik_can_be_root "apt-get $*" || return 1
  vornik_as_root apt-get "$@" || { vornik_as_root apt-get update && vornik_as_root apt-get "$@"; }
}

# vornik_size BYTES: as apt shows sizes ("291 MB", "44.0 kB").
vornik_size() {
  awk -v n="$1" 'BEGIN {
    split("B kB MB GB TB", unit, " "); u = 1
    while (n >= 1000 && u < 5) { n /= 1000; u++ }
    if (u == 1) printf "%d B", n; else if (n < 100) printf "%.1f %s", n, unit[u]; else printf "%.0f %s", n, unit[u] }'
}

# vornik_install_summary PACKAGE...: one line with what installing PACKAGEs brings: how many
# packages, their download (what is not in apt's cache yet) and their size on disk (Installed-Size
# is in KiB), from apt-get's simulation and the archive's sizes, as apt itself counts them. Fails
# when apt does not know a package (no package lists yet).
vornik_install_summary() {
  local simulation versions uris download disk installs removals
  simulation=$(LC_ALL=C apt-get -s install --no-install-recommends "$@" 2>/dev/null) || return 1
  installs=$(grep -c '^Inst ' <<<"$simulation" || true)
  removals=$(grep -c '^Remv ' <<<"$simulation" || true)
  # "Inst name [old version] (new version archive [arch])": the new version's size, less the old one's.
  versions=$(sed -n 's/^Inst \([^ ]*\) \(\[[^]]*\] \)\{0,1\}(\([^ ]*\) .*/\1=\3/p' <<<"$simulation")
  disk=0
  if [ -n "$versions" ]; then
    disk=$(LC_ALL=C apt-cache show --no-all-versions $versions 2>/dev/null |
      awk '/^Installed-Size:/ { sum += $2 } END { printf "%d", sum * 1024 }')
    local upgraded
    upgraded=$(sed -n 's/^Inst \([^ ]*\) \[.*/\1/p' <<<"$simulation")
    if [ -n "$upgraded" ]; then
      disk=$((disk - $(dpkg-query -W -f='${Installed-Size}\n' $upgraded 2>/dev/null |
        awk '{ sum += $1 } END { printf "%d", sum * 1024 }')))
    fi
  fi
  uris=$(LC_ALL=C apt-get --print-uris -qq install --no-install-recommends "$@" 2>/dev/null) || uris=''
  download=$(awk '{ sum += $3 } END { printf "%d", sum }' <<<"$uris")
  local on_disk="$(vornik_size "$disk") on disk"
  [ "$disk" -ge 0 ] || on_disk="$(vornik_size $((-disk))) freed on disk"
  printf 'Installing %s Debian package%s (%s to download, %s)' "$installs" \
    "$([ "$installs" -eq 1 ] || echo s)" "$(vornik_size "$download")" "$on_disk"
  [ "$removals" -eq 0 ] || printf ', removing %s' "$removals"
  printf ' with apt-get, for: %s\n' "$*"
}

# vornik_install_packages PACKAGE...: installs those of the PACKAGEs that are missing: first one
# line with how many packages that makes and their sizes, then apt-get's own output.
vornik_install_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  # What it brings is said before sudo asks for a password, when apt can tell without root.
  if vornik_install_summary "${missing[@]}"; then
    vornik_can_be_root "apt-get install ${missing[*]}" || return 1
  else
    # A fresh machine may have no package lists yet.
    vornik_can_be_root "apt-get update; apt-get install ${missing[*]}" || return 1
    vornik_as_root apt-get update || return 1
    vornik_install_summary "${missing[@]}" || echo "Installing: ${missing[*]}"
  fi
  vornik_as_root apt-get install -y --no-install-recommends "${missing[@]}"
}

# What building the resources and the build's own tools needs, for the desktop and the browser.
VORNIK_TOOL_PACKAGES=(cmake ninja-build g++ clang llvm pkg-config libpng-dev fonts-dejavu-core)
# What building the game needs (debian/control's Build-Depends hold the same; libsdl2-dev for its
# headers only: SDL2 is loaded when its window is used).
VORNIK_BUILD_PACKAGES=("${VORNIK_TOOL_PACKAGES[@]}" libsdl2-dev libx11-dev libxrender-dev libxext-dev
  libxrandr-dev libfreetype-dev libfontconfig-dev)
# What building the Debian package needs besides, and what checks it.
VORNIK_PACKAGE_PACKAGES=(dpkg-dev debhelper lintian appstream desktop-file-utils git)
# What the tests need besides: the package's among them, since one test builds it.
# (gio, in libglib2.0-bin, starts the desktop entry as a desktop's menu does.)
VORNIK_TEST_PACKAGES=(googletest libgtest-dev xvfb xdotool libx11-dev groff-base clang-format libglib2.0-bin
  "${VORNIK_PACKAGE_PACKAGES[@]}")
# What the browser's build needs (scripts/web): emscripten, Debian's source tools for FreeType's
# source (at libfreetype6's version), fonttools for the font, and the tools.
VORNIK_WEB_PACKAGES=(emscripten dpkg-dev fonttools libfreetype6 "${VORNIK_TOOL_PACKAGES[@]}")
# What its tests need besides: a browser, driven through its driver.
VORNIK_WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium)
# What the benchmarks need besides the tests' X server tools: the peers they are measured against,
# a session bus as on a desktop, and callgrind.
VORNIK_BENCH_PACKAGES=(xvfb xdotool libx11-dev sgt-puzzles gnome-mastermind dbus-daemon valgrind)
