# The browser's build, made one way for web, test and bench (sourced, after packages.sh).
#
# vornik_web_build [FOLDER]: installs what the browser's build needs when it is missing, fetches
# FreeType's source from Debian at the version of the installed libfreetype6 (once), then
# configures FOLDER (by default build-web/ at the top of the tree) with emcmake and builds the
# site in FOLDER/site/, one line a stage; the output goes to $VORNIK_LOG, by default a new
# FOLDER/web.log.
. "$(dirname "${BASH_SOURCE[0]}")/stages.sh"

# Where Debian's emscripten finds acorn when the node on the PATH is not Debian's own.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# vornik_debian_mirrors: "URI SUITE SIGNED-BY" for each deb entry of the machine's own lists
# (one-line .list files and deb822 .sources files) whose suite is bookworm, bookworm-updates or
# bookworm-security; SIGNED-BY is "-" when the entry names no keyring.
vornik_debian_mirrors() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk '$1 == "deb" {
      signed = "-"; i = 2
      if ($2 ~ /^\[/) {
        for (; i <= NF; i++) {
          if ($i ~ /signed-by=/) { signed = $i; sub(/.*signed-by=/, "", signed); sub(/\].*/, "", signed) }
          if ($i ~ /\]$/) { i++; break }
        }
      }
      print $i, $(i + 1), signed
    }' "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk 'function flush(   n, m, i, j, u, s) {
        if (types ~ /(^| )deb( |$)/ && enabled != "no") {
          n = split(uris, u, " "); m = split(suites, s, " ")
          for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print u[i], s[j], signed
        }
        types = uris = suites = ""; signed = "-"; enabled = ""
      }
      BEGIN { signed = "-" }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      { field = tolower($1); value = $0; sub(/^[^:]*:[ \t]*/, "", value) }
      field == "types:" { types = value } field == "uris:" { uris = value } field == "suites:" { suites = value }
      field == "signed-by:" && value != "" { signed = value } field == "enabled:" { enabled = tolower(value) }
      END { flush() }' "$file"
  done | awk '$2 == "bookworm" || $2 == "bookworm-updates" || $2 == "bookworm-security"'
}

# vornik_source_list FILE: the deb-src lines of the build's own list, from the machine's mirrors;
# bookworm-updates comes from bookworm's mirror when the machine lists none for it.
vornik_source_list() {
  local mirrors
  mirrors=$(vornik_debian_mirrors | sort -u)
  if ! grep -q ' bookworm ' <<<"$mirrors"; then
    echo "No Debian 12 (bookworm) mirror in /etc/apt/sources.list or /etc/apt/sources.list.d/" >&2
    return 1
  fi
  grep -q ' bookworm-updates ' <<<"$mirrors" ||
    mirrors+=$'\n'$(awk '$2 == "bookworm" { print $1, "bookworm-updates", $3; exit }' <<<"$mirrors")
  awk '{ print "deb-src" ($3 == "-" ? "" : " [signed-by=" $3 "]"), $1, $2, "main" }' <<<"$mirrors" >"$1"
}

# vornik_freetype_source FOLDER: FreeType's source in FOLDER/source, as dpkg-source unpacks
# Debian's package of the installed libfreetype6's version; apt checks the signatures of what it
# fetches, through the build's own source list, lists and cache under FOLDER.
vornik_freetype_source() {
  local folder=$1 version file
  version=$(dpkg-query -W -f='${source:Version}' libfreetype6)
  [ -n "$version" ] || { echo "libfreetype6 is not installed" >&2; return 1; }
  if [ -f "$folder/source/src/base/ftbase.c" ] && [ "$(cat "$folder/version" 2>/dev/null)" = "$version" ]; then
    return 0
  fi
  # Each step stops the stage when it fails: a stage runs with errexit off.
  rm -rf "$folder" && mkdir -p "$folder/apt/lists/partial" "$folder/apt/cache/archives/partial" "$folder/apt/parts" &&
    vornik_source_list "$folder/apt/sources.list" || return 1
  local apt=(-o Dir::Etc::SourceList="$folder/apt/sources.list" -o Dir::Etc::SourceParts="$folder/apt/parts"
    -o Dir::State::Lists="$folder/apt/lists" -o Dir::Cache="$folder/apt/cache" -o Debug::NoLocking=1)
  apt-get "${apt[@]}" update || return 1
  (cd "$folder" && apt-get "${apt[@]}" source --download-only "freetype=$version") || return 1
  file=$(ls "$folder"/freetype_*.dsc) && dpkg-source -x "$file" "$folder/source" &&
    echo "$version" >"$folder/version"
}

vornik_web_build() {
  local top folder
  top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  folder=${1:-$top/build-web}
  [ -n "${VORNIK_LOG:-}" ] || vornik_new_log "$folder/web.log"
  vornik_shown_stage "Debian packages for the web build" vornik_install_packages "${VORNIK_WEB_PACKAGES[@]}"
  vornik_stage "FreeType's source from Debian" vornik_freetype_source "$folder/freetype"
  vornik_stage "Configuring ${folder#"$top"/}" \
    emcmake cmake -S "$top" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVORNIK_FREETYPE_SOURCE="$folder/freetype/source"
  vornik_stage "Building ${folder#"$top"/}" cmake --build "$folder"
}
