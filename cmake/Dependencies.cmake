# The system libraries of the runtime and the engine, found the same way by the main build and by
# the fuzz build (tests/fuzz/standalone), which compiles the same sources again with clang.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BDWGC REQUIRED IMPORTED_TARGET bdw-gc)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-16)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
find_library(GIF_LIB gif REQUIRED)
pkg_check_modules(LIBUV REQUIRED IMPORTED_TARGET libuv)
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)
find_package(RapidJSON REQUIRED)
find_library(MBEDCRYPTO_LIB mbedcrypto REQUIRED)
find_library(MBEDX509_LIB mbedx509 REQUIRED)
find_library(MBEDTLS_LIB mbedtls REQUIRED)
# The platform layer: SDL2 for the window and events, OpenGL ES 3 (Mesa), libpng for screenshots.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# Sound: OpenAL Soft for output, libvorbisfile for Ogg Vorbis (the sample-sound tool also
# encodes with libvorbisenc); all four Vorbis modules, or linking fails.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbisenc vorbis ogg)
# Video: the launch video is read with libavformat, decoded with libavcodec and turned into RGBA
# pictures with libswscale (the sample-video tool encodes with libavcodec too).
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)

# What the runtime library links, and what the engine library links on top of the runtime.
set(VV_RT_LIBS PkgConfig::BDWGC PkgConfig::PCRE2 PkgConfig::ZLIB PkgConfig::LIBUV PkgConfig::EXPAT
    ${MBEDTLS_LIB} ${MBEDX509_LIB} ${MBEDCRYPTO_LIB} pthread)
set(VV_ENGINE_LIBS PkgConfig::SDL2 PkgConfig::GLESV2 PkgConfig::PNG PkgConfig::TURBOJPEG ${GIF_LIB}
    PkgConfig::OPENAL PkgConfig::VORBIS PkgConfig::FFMPEG)
