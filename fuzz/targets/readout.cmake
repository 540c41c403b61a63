# Readers of the memory read-out: the memory cone's dump, the interface's dump split, and the test-file
# readers of both rebuilds.
list(APPEND FUZZ_TARGETS dumpparser dumpsplit rebuildreader)
set(readout_fuzz_sources
    logger/readout/src/Conversion.cpp logger/readout/src/Folders.cpp logger/readout/src/InterfaceDump.cpp
    logger/readout/src/InterfaceRebuild.cpp logger/readout/src/LineAssembler.cpp logger/readout/src/MemoryDump.cpp
    logger/readout/src/MemorySync.cpp logger/readout/src/TestFiles.cpp
    logger/recording/src/LoggerState.cpp logger/recording/src/Decoder.cpp
    lang/bindings/VardexStrings.cpp lang/libs/VardexLNG.cpp)
set(readout_fuzz_includes logger/readout/include logger/recording/include controls/include lang/include
                          lang/bindings lang/libs)
foreach(name IN ITEMS dumpparser dumpsplit rebuildreader)
  set(FUZZ_LIBS_${name} readout)
  set(FUZZ_SOURCES_${name} ${readout_fuzz_sources})
  set(FUZZ_INCLUDES_${name} ${readout_fuzz_includes})
endforeach()
