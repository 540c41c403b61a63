# Readers of the platform layer and the shared controls.
list(APPEND FUZZ_TARGETS numbers inifile gridfile)
set(FUZZ_LIBS_numbers platform)
set(FUZZ_LIBS_inifile platform)
set(FUZZ_LIBS_gridfile controls)
set(FUZZ_SOURCES_gridfile controls/src/GridCells.cpp)
set(FUZZ_INCLUDES_gridfile controls/include)
