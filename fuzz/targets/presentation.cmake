# Readers of the presentation program: CPD, CPT, DPT, soil column and settings files, and the foreign
# test-file formats whose files in this folder add their target names to PRESENTATION_FUZZ_TARGETS.
# Every presentation target builds on the whole of the presentation logic except the pieces that read
# the language library (the fuzz build has none), and on the drawing library the state holds.
set(presentation_fuzz_targets cpd cpt dpt soilcolumn plotracfg)
list(APPEND FUZZ_TARGETS ${presentation_fuzz_targets})
list(APPEND presentation_fuzz_targets ${PRESENTATION_FUZZ_TARGETS})
get_filename_component(presentation_fuzz_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
file(GLOB_RECURSE presentation_fuzz_candidates CONFIGURE_DEPENDS ${presentation_fuzz_root}/presentation/src/*.cpp)
set(presentation_fuzz_sources)
foreach(src IN LISTS presentation_fuzz_candidates)
  file(STRINGS ${src} language_includes REGEX "#include <lang/")
  if(NOT language_includes)
    file(RELATIVE_PATH rel ${presentation_fuzz_root} ${src})
    list(APPEND presentation_fuzz_sources ${rel})
  endif()
endforeach()
# The headers go in too, for moc. The title block's logo is read by the picture readers.
file(GLOB presentation_fuzz_drawing RELATIVE ${presentation_fuzz_root} CONFIGURE_DEPENDS
     ${presentation_fuzz_root}/drawing/src/*.cpp ${presentation_fuzz_root}/drawing/include/drawing/*.h
     ${presentation_fuzz_root}/images/src/*.cpp)
foreach(name IN LISTS presentation_fuzz_targets)
  set(FUZZ_LIBS_${name} presentation)
  set(FUZZ_SOURCES_${name} ${presentation_fuzz_sources} ${presentation_fuzz_drawing})
  set(FUZZ_INCLUDES_${name} presentation/include drawing/include images/include)
  set(FUZZ_LINK_${name} PNG::PNG JPEG::JPEG)
endforeach()
