# The presentation program's page builders over any test; their sources come with the rest of the
# presentation logic (presentation.cmake).
list(APPEND FUZZ_TARGETS graphpage)
list(APPEND PRESENTATION_FUZZ_TARGETS graphpage)
