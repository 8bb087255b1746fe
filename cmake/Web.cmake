# The browser's build: what the desktop's host gives the layer, made for a page instead.
#
# Configured by scripts/web with emcmake, into build-web/. It makes the site, build-web/site/: the
# page, the program as WebAssembly, the font cut to what the program can show, the manifest, the
# service worker and the icons; static files that any web server serves as they are.

# FreeType as Debian's source package of the installed libfreetype6 unpacks it (scripts/web fetches
# it): never downloaded from anywhere else, never kept in the tree.
set(VORNIK_FREETYPE_SOURCE "" CACHE PATH "FreeType's source, as dpkg-source unpacks Debian's package")
# The face the tests pin, which the page draws every text with.
set(VORNIK_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "The font file the site is cut from")
if(NOT EXISTS ${VORNIK_FREETYPE_SOURCE}/src/base/ftbase.c)
  message(FATAL_ERROR "VORNIK_FREETYPE_SOURCE (\"${VORNIK_FREETYPE_SOURCE}\") is no FreeType source folder: "
    "scripts/web fetches Debian's and names it")
endif()
if(NOT EXISTS ${VORNIK_WEB_FONT})
  message(FATAL_ERROR "${VORNIK_WEB_FONT} is missing: it comes with fonts-dejavu-core")
endif()
# Debian's emscripten runs node for its JavaScript passes, which finds acorn only through NODE_PATH
# when the node on the PATH is not Debian's own: the links have it whoever starts the build.
if(DEFINED ENV{NODE_PATH})
  set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=$ENV{NODE_PATH})
else()
  set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
endif()
# Debian's own Python, whose fonttools the cut takes.
find_program(VORNIK_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(VORNIK_PYFTSUBSET pyftsubset PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# Optimised for speed: at -Os the start runs a third longer, for 15% less to fetch.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# The layer's sources (under platform/) that only the desktop has a host for: the window systems,
# fontconfig, threads, child processes, signals, the libraries loaded with dlopen and PNG snapshots.
# vornik_platform_area leaves them out here.
set(VORNIK_DESKTOP_SOURCES
  core/side_thread.cpp core/side_process.cpp core/loaded_library.cpp
  display/x11_*.cpp display/sdl_*.cpp display/window_backend.cpp display/bring_to_front.cpp
  display/close_signals.cpp display/png_writer.cpp display/headless_backend.cpp
  gdi/font_match.cpp gdi/remembered_fonts.cpp gdi/fontconfig_*.cpp)

# The desktop's libraries, by the names the areas link them with: nothing here, but FreeType, which
# is the one built below.
foreach(name X11 XRENDER XEXT XRANDR FONTCONFIG)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
endforeach()
add_library(PNG::PNG INTERFACE IMPORTED)

# FreeType with what a TrueType face needs and nothing else: the base, the TrueType driver, the
# sfnt tables and the anti-aliasing renderer (platform/gdi/web_freetype_modules.h). Debian's own
# options, less zlib (compressed web fonts only), which the page has no library for.
set(freetype ${VORNIK_FREETYPE_SOURCE})
set(freetype_options ${CMAKE_BINARY_DIR}/freetype/include/freetype/config/ftoption.h)
file(READ ${freetype}/include/freetype/config/ftoption.h options)
string(REPLACE "#define FT_CONFIG_OPTION_USE_ZLIB" "/* #undef FT_CONFIG_OPTION_USE_ZLIB */" options "${options}")
file(WRITE ${freetype_options}.new "${options}")
file(COPY_FILE ${freetype_options}.new ${freetype_options} ONLY_IF_DIFFERENT)
add_library(vornik_web_freetype STATIC
  ${freetype}/src/base/ftsystem.c ${freetype}/src/base/ftinit.c ${freetype}/src/base/ftdebug.c
  ${freetype}/src/base/ftbase.c ${freetype}/src/base/ftbitmap.c ${freetype}/src/base/ftsynth.c
  ${freetype}/src/truetype/truetype.c ${freetype}/src/sfnt/sfnt.c ${freetype}/src/smooth/smooth.c)
target_include_directories(vornik_web_freetype BEFORE PRIVATE ${CMAKE_BINARY_DIR}/freetype/include
  ${PROJECT_SOURCE_DIR}/platform/gdi)
target_include_directories(vornik_web_freetype SYSTEM PUBLIC ${freetype}/include)
target_compile_definitions(vornik_web_freetype PRIVATE FT2_BUILD_LIBRARY
  "FT_CONFIG_MODULES_H=<web_freetype_modules.h>")
target_compile_options(vornik_web_freetype PRIVATE -w)
add_library(PkgConfig::FREETYPE INTERFACE IMPORTED)
target_link_libraries(PkgConfig::FREETYPE INTERFACE vornik_web_freetype)

# The build's tools run here, so they are made for this machine, by its own compiler, in a build of
# their own.
include(ExternalProject)
set(host_tools ${CMAKE_BINARY_DIR}/host-tools)
ExternalProject_Add(vornik_host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/host_tools
  BINARY_DIR ${host_tools}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=cc -DCMAKE_CXX_COMPILER=c++
             -DVORNIK_SOURCE_DIR=${PROJECT_SOURCE_DIR} -G ${CMAKE_GENERATOR}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_tools} --target vornik_make_art vornik_embed_resources
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${host_tools}/tools/vornik_make_art ${host_tools}/tools/vornik_embed_resources)
foreach(tool vornik_make_art vornik_embed_resources)
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${host_tools}/tools/${tool})
  add_dependencies(${tool} vornik_host_tools)
endforeach()

# vornik_web_site(<executable>)
# Links <executable> for the page and makes the site around it, in build-web/site/.
function(vornik_web_site executable)
  set(site ${CMAKE_BINARY_DIR}/site)
  set(web ${PROJECT_SOURCE_DIR}/platform/startup/site)
  # The program's loops run as written: while it waits for input, Asyncify unwinds it back to the
  # page, and the next input winds it on where it stopped. What never waits is left as it is (a
  # fifth off the module): FreeType, the allocator (its new-handler is a call through a pointer)
  # and the standard streams.
  set(libraries ${PROJECT_SOURCE_DIR}/platform/display/web_page.js ${PROJECT_SOURCE_DIR}/platform/kernel/web_store.js
    ${PROJECT_SOURCE_DIR}/platform/startup/web_start.js)
  # Every function of the page's two scripts runs as the page starts: the browser is told so on
  # their first line, and compiles them while they load rather than one at a time as they are called.
  set(eager ${CMAKE_BINARY_DIR}/eager.js)
  file(WRITE ${eager}.new "//# allFunctionsCalledOnLoad\n")
  file(COPY_FILE ${eager}.new ${eager} ONLY_IF_DIFFERENT)
  # emmalloc: the program allocates little, and the smaller allocator is less to compile at the start.
  set(link_options -sMODULARIZE=1 -sEXPORT_NAME=createVornik -sENVIRONMENT=web -sMALLOC=emmalloc
    "SHELL:--extern-pre-js ${eager}" -sASYNCIFY
    "-sASYNCIFY_IMPORTS=['vornik_page_wait']" -sASYNCIFY_STACK_SIZE=65536
    "-sASYNCIFY_REMOVE=['FT_*','ft_*','tt_*','TT_*','sfnt_*','gray_*','operator new*','printf_core','__stdio_*','__fwritex','__towrite','fflush']"
    # As on the device, nothing lives in the first 64 KiB: a pointer there is a resource's number
    # (MAKEINTRESOURCE), and IS_INTRESOURCE tells them apart by that alone.
    -sGLOBAL_BASE=65536 -sINITIAL_MEMORY=4MB -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=512KB -sEXIT_RUNTIME=0
    -sINCOMING_MODULE_JS_API=['instantiateWasm','print','printErr','onAbort']
    -sEXPORTED_RUNTIME_METHODS=[] -sFILESYSTEM=1)
  foreach(library ${libraries})
    list(APPEND link_options "SHELL:--js-library ${library}")
  endforeach()
  target_link_options(${executable} PRIVATE ${link_options})
  set_property(TARGET ${executable} APPEND PROPERTY LINK_DEPENDS ${libraries} ${eager})

  # The characters the program, its resources and the layer can show; the font is cut to them.
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.rc
    ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/render/*.cpp
    ${PROJECT_SOURCE_DIR}/settings/*.cpp ${PROJECT_SOURCE_DIR}/model/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.cpp
    ${PROJECT_SOURCE_DIR}/platform/*.h)
  set(characters ${CMAKE_BINARY_DIR}/font/characters.txt)
  add_custom_command(OUTPUT ${characters}
    COMMAND ${VORNIK_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/tools/web/font_characters.py ${characters} ${texts}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/font_characters.py ${texts}
    COMMENT "Listing the characters the program can show"
    VERBATIM)
  add_custom_command(OUTPUT ${site}/vornik-sans.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${VORNIK_PYFTSUBSET} ${VORNIK_WEB_FONT} --unicodes-file=${characters} --hinting --name-IDs=*
            --output-file=${site}/vornik-sans.ttf
    DEPENDS ${characters} ${VORNIK_WEB_FONT}
    COMMENT "Cutting the font to those characters"
    VERBATIM)

  # The page's own scripts, one file: the screen and its input, the store's lock, the start-up.
  set(page_scripts ${PROJECT_SOURCE_DIR}/platform/display/web_screen.js
    ${PROJECT_SOURCE_DIR}/platform/kernel/web_device_lock.js ${PROJECT_SOURCE_DIR}/platform/startup/web_page_host.js)
  add_custom_command(OUTPUT ${site}/vornik-page.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${CMAKE_COMMAND} -E cat ${eager} ${page_scripts} > ${site}/vornik-page.js
    DEPENDS ${eager} ${page_scripts}
    VERBATIM)

  set(art ${CMAKE_BINARY_DIR}/resources/art)
  set(pages ${site}/index.html ${site}/manifest.webmanifest ${site}/icon-192.png ${site}/icon-512.png
    ${site}/licences.txt)
  add_custom_command(OUTPUT ${pages}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${CMAKE_COMMAND} -E copy ${web}/index.html ${web}/manifest.webmanifest ${site}
    COMMAND ${CMAKE_COMMAND} -E copy ${art}/vornik_192.png ${site}/icon-192.png
    COMMAND ${CMAKE_COMMAND} -E copy ${art}/vornik_512.png ${site}/icon-512.png
    COMMAND ${CMAKE_COMMAND} -E cat ${PROJECT_SOURCE_DIR}/LICENSE ${freetype}/docs/FTL.TXT
            /usr/share/doc/fonts-dejavu-core/copyright > ${site}/licences.txt
    DEPENDS ${web}/index.html ${web}/manifest.webmanifest ${art}/vornik_192.png ${art}/vornik_512.png
            ${PROJECT_SOURCE_DIR}/LICENSE
    VERBATIM)

  # The program's two files beside the page.
  add_custom_command(OUTPUT ${site}/vornik.js ${site}/vornik.wasm
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${executable}> ${site}/vornik.js
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:${executable}>/${executable}.wasm ${site}/vornik.wasm
    DEPENDS ${executable}
    VERBATIM)

  # The service worker caches what the first visit fetched, under a name that changes with any of it,
  # so that a new site replaces the old one whole.
  set(cached ${site}/index.html ${site}/vornik-page.js ${site}/vornik.js ${site}/vornik.wasm ${site}/vornik-sans.ttf
    ${site}/manifest.webmanifest ${site}/icon-192.png ${site}/icon-512.png)
  add_custom_command(OUTPUT ${site}/service-worker.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} "-DFILES=${cached}" -DTEMPLATE=${web}/service-worker.js
            -P ${PROJECT_SOURCE_DIR}/cmake/WebCacheName.cmake
    DEPENDS ${cached} ${web}/service-worker.js ${PROJECT_SOURCE_DIR}/cmake/WebCacheName.cmake
    VERBATIM)
  add_custom_target(vornik_site ALL DEPENDS ${cached} ${site}/service-worker.js ${site}/licences.txt)
endfunction()
