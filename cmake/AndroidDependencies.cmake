# The libraries of an Android build, made from their sources with the NDK's
# toolchain. CARLINE_ANDROID_DEPS names a folder holding one source release
# of each (docs/android.md lists the versions and how to fetch them):
#
#   SDL2/  SDL2_mixer/  SDL2_ttf/  bullet3/  libzip/  sqlite/ (the amalgamation)
#   json/ (nlohmann, with single_include/)  glm/  fmt/  stb/
#
# Each library appears under the target name the desktop build gets from
# its Debian package, so the rest of the build is the same on both.
set(CARLINE_ANDROID_DEPS "${CMAKE_SOURCE_DIR}/android/deps" CACHE PATH "Sources of the Android libraries")
set(deps ${CARLINE_ANDROID_DEPS})
foreach(dir SDL2 SDL2_mixer SDL2_ttf bullet3 libzip sqlite json glm fmt stb)
  if(NOT EXISTS ${deps}/${dir})
    message(FATAL_ERROR "Android build: ${deps}/${dir} is missing (see docs/android.md)")
  endif()
endforeach()

# SDL2 is the shared libSDL2.so that SDL's Java side loads before the game.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${deps}/SDL2 ${CMAKE_BINARY_DIR}/deps/SDL2 EXCLUDE_FROM_ALL)

# The mixer and the font renderer are linked into the game, with the codecs
# and the font engine they carry with them. The game plays Ogg Vorbis only.
set(BUILD_SHARED_LIBS OFF)
set(SDL2MIXER_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_VORBIS STB CACHE STRING "" FORCE)
foreach(codec FLAC MOD MIDI OPUS MP3 WAVPACK)
  set(SDL2MIXER_${codec} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory(${deps}/SDL2_mixer ${CMAKE_BINARY_DIR}/deps/SDL2_mixer EXCLUDE_FROM_ALL)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${deps}/SDL2_ttf ${CMAKE_BINARY_DIR}/deps/SDL2_ttf EXCLUDE_FROM_ALL)

set(BUILD_BULLET2_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_CPU_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_EXTRAS OFF CACHE BOOL "" FORCE)
set(BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BUILD_OPENGL3_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_PYBULLET OFF CACHE BOOL "" FORCE)
set(INSTALL_LIBS OFF CACHE BOOL "" FORCE)
add_subdirectory(${deps}/bullet3 ${CMAKE_BINARY_DIR}/deps/bullet3 EXCLUDE_FROM_ALL)

# The archive reader; the NDK brings zlib.
foreach(part TOOLS REGRESS OSSFUZZ EXAMPLES DOC)
  set(BUILD_${part} OFF CACHE BOOL "" FORCE)
endforeach()
foreach(feature COMMONCRYPTO GNUTLS MBEDTLS OPENSSL WINDOWS_CRYPTO BZIP2 LZMA ZSTD)
  set(ENABLE_${feature} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory(${deps}/libzip ${CMAKE_BINARY_DIR}/deps/libzip EXCLUDE_FROM_ALL)

add_library(carline_sqlite STATIC ${deps}/sqlite/sqlite3.c)
target_include_directories(carline_sqlite PUBLIC ${deps}/sqlite)
target_compile_definitions(carline_sqlite PRIVATE SQLITE_OMIT_LOAD_EXTENSION SQLITE_THREADSAFE=1)

set(FMT_INSTALL OFF CACHE BOOL "" FORCE)
add_subdirectory(${deps}/fmt ${CMAKE_BINARY_DIR}/deps/fmt EXCLUDE_FROM_ALL)
add_subdirectory(${deps}/glm ${CMAKE_BINARY_DIR}/deps/glm EXCLUDE_FROM_ALL)

function(carline_alias name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
carline_alias(PkgConfig::SDL2 SDL2::SDL2)
carline_alias(PkgConfig::SDL2_MIXER SDL2_mixer::SDL2_mixer-static)
carline_alias(PkgConfig::SDL2_TTF SDL2_ttf::SDL2_ttf-static)
carline_alias(PkgConfig::BULLET BulletDynamics BulletCollision LinearMath)
carline_alias(PkgConfig::GLES GLESv3 EGL android log)
carline_alias(PkgConfig::LIBZIP zip)
carline_alias(SQLite::SQLite3 carline_sqlite)
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${deps}/json/single_include)
endif()
# Bullet's headers are included as <btBulletDynamicsCommon.h>, as Debian's package puts them.
set_property(TARGET PkgConfig::BULLET APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${deps}/bullet3/src)
set(CARLINE_STB_INCLUDE ${deps}/stb)
unset(deps)
