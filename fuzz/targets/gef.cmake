# The presentation program's GEF reader and writer with the header parser; its sources, libraries and
# include folders are those of every presentation target (presentation.cmake, included after this file).
list(APPEND FUZZ_TARGETS gef)
list(APPEND PRESENTATION_FUZZ_TARGETS gef)
