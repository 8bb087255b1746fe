# The player's build of vornik, made one way for play, test, screenshots and bench (sourced).
#
# play installs it, test plays it through its window, screenshots and bench use it. Source
# packages.sh first.
#
# vornik_player_build [FOLDER]: installs what building needs when it is missing, then configures
# and builds FOLDER (by default build/ at the top of the tree) incrementally, RelWithDebInfo.
vornik_player_build() {
  local top folder
  top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  folder=${1:-$top/build}
  vornik_install_packages "${VORNIK_BUILD_PACKAGES[@]}"
  cmake -S "$top" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$folder"
}
