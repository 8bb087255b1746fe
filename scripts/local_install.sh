# The player's own install under a prefix (~/.local by default): what to tell about it, and its removal (sourced).
#
# `cmake --install` keeps the list of what it installed in <prefix>/lib/vornik/install_manifest.txt
# (cmake/InstallManifest.cmake); the removal takes exactly that list.

# vornik_shown PATH: PATH with the home folder written as ~, for messages.
vornik_shown() {
  case "$1" in
    "$HOME"/*) printf '~/%s' "${1#"$HOME"/}" ;;
    *) printf '%s' "$1" ;;
  esac
}

# vornik_on_path FOLDER: whether FOLDER is one of PATH's.
vornik_on_path() {
  case ":$PATH:" in
    *":$1:"* | *":$1/:"*) return 0 ;;
    *) return 1 ;;
  esac
}

# vornik_login_profile: the file the player's login shell reads at login, as ~/NAME; empty for a
# shell that reads none of the usual ones.
vornik_login_profile() {
  local name shell=${SHELL:-/bin/sh}
  case "${shell##*/}" in
    bash)
      # bash reads the first of these that exists, and only that one.
      for name in .bash_profile .bash_login .profile; do
        [ -e "$HOME/$name" ] && { echo "~/$name"; return; }
      done
      echo '~/.profile'
      ;;
    zsh) echo '~/.zprofile' ;;
    sh | dash | ksh | mksh) echo '~/.profile' ;;
    *) echo '' ;;
  esac
}

# vornik_menu_reads PREFIX: whether the desktop's menu reads PREFIX/share/applications.
vornik_menu_reads() {
  local share=${1%/}/share folder
  [ "$share" = "${XDG_DATA_HOME:-$HOME/.local/share}" ] && return 0
  local IFS=:
  for folder in ${XDG_DATA_DIRS:-/usr/local/share:/usr/share}; do
    [ "${folder%/}" = "$share" ] && return 0
  done
  return 1
}

# vornik_path_advice PREFIX: when PREFIX/bin is not on the PATH, how to start vornik from any
# folder, true for the player's shell and profile; nothing when it is there already.
vornik_path_advice() {
  local bin=${1%/}/bin profile shown line menu=''
  vornik_on_path "$bin" && return 0
  shown=$(vornik_shown "$bin")
  vornik_menu_reads "$1" && menu=" The desktop's menu starts the game already."
  profile=$(vornik_login_profile)
  if [ -z "$profile" ]; then
    echo "$shown is not on your PATH: add it in your shell's settings to start vornik and read" \
      "man vornik from any folder.$menu"
    return 0
  fi
  # A profile that names the folder (Debian's stock ~/.profile adds ~/.local/bin when it exists at
  # login) needs only a new login.
  if [ -f "$HOME/${profile#"~/"}" ] &&
    { grep -qF "$bin" "$HOME/${profile#"~/"}" ||
      { [ "$bin" = "$HOME/.local/bin" ] && grep -qE '(\$HOME|\$\{HOME\}|~)/\.local/bin' "$HOME/${profile#"~/"}"; }; }; then
    echo "$shown is on your PATH from your next login, as your $profile adds it (in a shell open" \
      "now, run . $profile first): then vornik and man vornik work from any folder.$menu"
    return 0
  fi
  line="export PATH=\"$bin:\$PATH\""
  case "$bin" in "$HOME"/*) line="export PATH=\"\$HOME/${bin#"$HOME"/}:\$PATH\"" ;; esac
  echo "$shown is not on your PATH: to start vornik and read man vornik from any folder, add this" \
    "line to your $profile; it counts from your next login (in a shell open now, run . $profile).$menu"
  echo "    $line"
}

# vornik_package_note PREFIX [PACKAGE_PROGRAM]: one line when the Debian package's program
# (/usr/games/vornik) is installed too, saying which of the two `vornik` starts.
vornik_package_note() {
  local bin=${1%/}/bin package=${2:-/usr/games/vornik} folder first='' mine
  [ -x "$package" ] || return 0
  mine=$(vornik_shown "$bin/vornik")
  local IFS=:
  for folder in $PATH; do
    folder=${folder%/}
    if [ "$folder" = "$bin" ] && [ -x "$bin/vornik" ]; then first=mine; break; fi
    if [ "$folder" = "${package%/*}" ]; then first=package; break; fi
  done
  case "$first" in
    mine) echo "Note: the package's $package is installed too; vornik starts this one, $mine, first on your PATH." ;;
    package) echo "Note: the package's $package is installed too, and vornik starts it, first on your PATH; this one is $mine." ;;
    *) echo "Note: the package's $package is installed too; this one is $mine." ;;
  esac
}

# vornik_uninstall PREFIX: removes the files that the list of PREFIX's install names, and only
# those under PREFIX; the device folder (the saved game, the settings) stays.
vornik_uninstall() {
  local prefix=${1%/} manifest file removed=0 outside=0 device shown
  manifest=$prefix/lib/vornik/install_manifest.txt
  shown=$(vornik_shown "$prefix")
  if [ ! -f "$manifest" ]; then
    echo "No install of vornik to remove under $shown: $(vornik_shown "$manifest") is missing." >&2
    [ -e "$prefix/bin/vornik" ] &&
      echo "(An install made before the list was kept: ./scripts/play once, then --uninstall.)" >&2
    return 1
  fi
  while IFS= read -r file || [ -n "$file" ]; do
    [ -n "$file" ] || continue
    case "$file" in
      */../* | */./* | */.. | */.) outside=$((outside + 1)); continue ;;
      "$prefix"/*) ;;
      *) outside=$((outside + 1)); continue ;;
    esac
    if [ -f "$file" ] || [ -L "$file" ]; then
      rm -f -- "$file" && removed=$((removed + 1))
    fi
  done <"$manifest"
  rmdir -- "$prefix/lib/vornik" 2>/dev/null || true
  echo "Removed vornik from $shown ($removed files)."
  [ "$outside" -eq 0 ] || echo "Left alone $outside entries of its list that were not under $shown." >&2
  device=${VORNIK_DEVICE_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/vornik}
  if [ -e "$device" ]; then
    echo "Your saved game and settings stay in $(vornik_shown "$device"); to forget them too:" \
      "rm -r $(vornik_shown "$device")"
  fi
  if [ -x /usr/games/vornik ]; then
    echo "The package's /usr/games/vornik stays; sudo apt remove vornik removes it."
  fi
}
