# Run by `cmake --install` (install(SCRIPT)): installs the desktop entry with Exec naming the
# installed program by its full path, since a prefix such as ~/.local/bin is on the desktop
# session's PATH only from the next login, if ever. A distribution's package installs the entry as
# it stands (Exec=vornik), its program being on every PATH.
#
# Set before it: VORNIK_DESKTOP_ENTRY (the entry in the tree), VORNIK_DESKTOP_NAME (its file's name),
# VORNIK_STAGING (InstallStaging.cmake), VORNIK_INSTALL_BINDIR and VORNIK_INSTALL_APPLICATIONS
# (relative to the prefix, or absolute).

include("${CMAKE_CURRENT_LIST_DIR}/InstallStaging.cmake")
set(staged "${vornik_staging}/${VORNIK_DESKTOP_NAME}")

if(IS_ABSOLUTE "${VORNIK_INSTALL_BINDIR}")
  set(program "${VORNIK_INSTALL_BINDIR}/vornik")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${VORNIK_INSTALL_BINDIR}/vornik")
endif()
cmake_path(SET program NORMALIZE "${program}")

# The desktop entry's rules: an argument holding a reserved character is quoted, with \, ", ` and
# $ escaped by a backslash inside the quotes; then the backslashes are escaped once more, as in
# any string value; a % is doubled, as it would start a field code.
set(exec "${program}")
if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\\\"" exec "${exec}")
  string(REPLACE "`" "\\\\`" exec "${exec}")
  string(REPLACE "$" "\\\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")

file(READ "${VORNIK_DESKTOP_ENTRY}" entry)
string(REPLACE "\nExec=vornik\n" "\nExec=${exec}\n" entry "${entry}")
file(WRITE "${staged}" "${entry}")

if(IS_ABSOLUTE "${VORNIK_INSTALL_APPLICATIONS}")
  set(applications "${VORNIK_INSTALL_APPLICATIONS}")
else()
  set(applications "${CMAKE_INSTALL_PREFIX}/${VORNIK_INSTALL_APPLICATIONS}")
endif()
file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${staged}")
