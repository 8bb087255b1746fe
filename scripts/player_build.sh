# The player's build of vornik, made one way for play, test, screenshots and bench (sourced).
#
# play installs it, test plays it through its window, screenshots and bench use it. Source
# packages.sh first.
#
# vornik_player_build [FOLDER]: installs what building needs when it is missing, then configures
# and builds FOLDER (by default build/ at the top of the tree) incrementally, RelWithDebInfo, one
# line a stage; the output goes to $VORNIK_LOG, by default a new FOLDER/setup.log.
. "$(dirname "${BASH_SOURCE[0]}")/stages.sh"
vornik_player_build() {
  local top folder
  top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  folder=${1:-$top/build}
  [ -n "${VORNIK_LOG:-}" ] || vornik_new_log "$folder/setup.log"
  vornik_shown_stage "Debian packages for the build" vornik_install_packages "${VORNIK_BUILD_PACKAGES[@]}"
  vornik_stage "Configuring ${folder#"$top"/}" \
    cmake -S "$top" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  vornik_stage "Building ${folder#"$top"/}" cmake --build "$folder"
}
