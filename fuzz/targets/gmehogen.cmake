# Readers of the foreign test formats GeoMil, Hogentogler and v.d. Berg; their sources come with the rest
# of the presentation logic (presentation.cmake).
list(APPEND FUZZ_TARGETS gme hogen vdberg)
list(APPEND PRESENTATION_FUZZ_TARGETS gme hogen vdberg)
