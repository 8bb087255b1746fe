# The set-up's stages, each shown as one line, its output kept in a log and shown when it fails (sourced).
#
# Start the log first (vornik_new_log): the stages append to $VORNIK_LOG.

# vornik_new_log FILE: FILE, empty (its folder made), as the log of the stages that follow.
vornik_new_log() {
  VORNIK_LOG=$1
  mkdir -p "$(dirname "$1")" && : >"$1"
}

# vornik_stage DESCRIPTION COMMAND...: prints "DESCRIPTION... done (N s)" while COMMAND runs with
# its output appended to the log; when it fails, prints what it wrote there and returns its status.
vornik_stage() {
  local what=$1 start=$SECONDS offset status=0
  shift
  mkdir -p "$(dirname "$VORNIK_LOG")"
  offset=$(( $(stat -c %s "$VORNIK_LOG" 2>/dev/null || echo 0) + 1 ))
  printf '%s... ' "$what"
  printf '\n== %s\n' "$what" >>"$VORNIK_LOG"
  "$@" >>"$VORNIK_LOG" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    echo "done ($((SECONDS - start)) s)"
    return 0
  fi
  echo "failed"
  tail -c "+$offset" "$VORNIK_LOG"
  echo "The whole log: $VORNIK_LOG"
  return "$status"
}

# vornik_shown_stage DESCRIPTION COMMAND...: a stage whose output the player should see as it comes
# (what apt-get installs, a password prompt's outcome): shown on the terminal and kept in the log;
# a stage that prints nothing looks like any other.
vornik_shown_stage() {
  local what=$1 start=$SECONDS before status=0
  shift
  mkdir -p "$(dirname "$VORNIK_LOG")"
  printf '\n== %s\n' "$what" >>"$VORNIK_LOG"
  before=$(stat -c %s "$VORNIK_LOG")
  printf '%s... ' "$what"
  "$@" 2>&1 | awk -v logfile="$VORNIK_LOG" 'NR == 1 { print "" } { print; print >>logfile; fflush() }' ||
    status=${PIPESTATUS[0]}
  local result="done ($((SECONDS - start)) s)"
  [ "$status" -eq 0 ] || result=failed
  [ "$(stat -c %s "$VORNIK_LOG")" -eq "$before" ] || printf '%s: ' "$what"
  echo "$result"
  [ "$status" -eq 0 ] || echo "The whole log: $VORNIK_LOG"
  return "$status"
}
