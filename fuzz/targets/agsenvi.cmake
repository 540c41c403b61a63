# The AGS reader (with its export) and the ENVI 94 reader: presentation targets, built on the whole
# presentation logic by presentation.cmake.
list(APPEND PRESENTATION_FUZZ_TARGETS ags envi)
