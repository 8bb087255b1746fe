# Run last by `cmake --install` (install(SCRIPT)): keeps the list of what was installed under the
# prefix, in the prefix itself (lib/vornik/install_manifest.txt), so that `scripts/play --uninstall`
# removes exactly that, whatever has been installed from the build folder since. The files of an
# earlier install into the same prefix stay on the list, which then names every file of ours there.
#
# Set before it: VORNIK_STAGING (InstallStaging.cmake), where the list is made before it is installed.

include("${CMAKE_CURRENT_LIST_DIR}/InstallStaging.cmake")
set(staged "${vornik_staging}/install_manifest.txt")

set(manifest "${CMAKE_INSTALL_PREFIX}/lib/vornik/install_manifest.txt")
cmake_path(SET manifest NORMALIZE "${manifest}")
set(files ${CMAKE_INSTALL_MANIFEST_FILES})
if(EXISTS "$ENV{DESTDIR}${manifest}")
  file(STRINGS "$ENV{DESTDIR}${manifest}" earlier)
  list(APPEND files ${earlier})
endif()
list(APPEND files "${manifest}")
list(REMOVE_DUPLICATES files)
list(JOIN files "\n" text)
file(WRITE "${staged}" "${text}\n")
get_filename_component(folder "${manifest}" DIRECTORY)
file(INSTALL DESTINATION "${folder}" TYPE FILE FILES "${staged}")
