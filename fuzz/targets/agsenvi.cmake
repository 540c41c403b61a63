# The AGS reader (with its export) and the ENVI 94 reader of the presentation program; their sources come
# with the rest of the presentation logic (presentation.cmake).
list(APPEND FUZZ_TARGETS ags envi)
list(APPEND PRESENTATION_FUZZ_TARGETS ags envi)
