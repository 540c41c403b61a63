# The presentation program's GEF reader and writer (the header parser with them); its sources come with
# the rest of the presentation logic (presentation.cmake).
list(APPEND FUZZ_TARGETS gef)
list(APPEND PRESENTATION_FUZZ_TARGETS gef)
