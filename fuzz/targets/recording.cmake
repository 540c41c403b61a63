# Readers of the field logger's recording library.
list(APPEND FUZZ_TARGETS decoder settings)
set(FUZZ_LIBS_decoder recording)
set(FUZZ_LIBS_settings recording)
set(recording_fuzz_sources logger/recording/src/LoggerState.cpp logger/recording/src/Decoder.cpp
                           logger/recording/src/Settings.cpp)
set(FUZZ_SOURCES_decoder ${recording_fuzz_sources})
set(FUZZ_SOURCES_settings ${recording_fuzz_sources})
set(FUZZ_INCLUDES_decoder logger/recording/include controls/include)
set(FUZZ_INCLUDES_settings logger/recording/include controls/include)
