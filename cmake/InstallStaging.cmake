# Included by the install scripts: a staging folder of this install's own, since installs into two
# prefixes may run from one build folder at once (the tests install it several times in parallel).
#
# Set before it: VORNIK_STAGING, the build folder's place for staging. Sets vornik_staging.

string(SHA1 vornik_staging_key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(vornik_staging "${VORNIK_STAGING}/${vornik_staging_key}")
file(MAKE_DIRECTORY "${vornik_staging}")
