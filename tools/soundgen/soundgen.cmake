# Sound generator: synthesises assets/Audio/*.ogg (--wav: WAV masters). Run it
# by hand after changing a recipe; the outputs are committed.
add_executable(soundgen
  ${CMAKE_CURRENT_LIST_DIR}/Biquad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameplaySounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MusicComposer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OggWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Reverb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardSounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Signal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Voices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WavWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_compile_options(soundgen PRIVATE ${CARLINE_WARNINGS})
target_compile_definitions(soundgen PRIVATE SOUNDGEN_DEFAULT_OUT="${CMAKE_CURRENT_LIST_DIR}/../../assets/Audio")
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
target_link_libraries(soundgen PRIVATE PkgConfig::VORBISENC)
