# The drawing library's stream loader (drawable lists with texts, picture boxes, ellipses and series).
list(APPEND FUZZ_TARGETS drawstream)
set(FUZZ_LIBS_drawstream drawing)
get_filename_component(drawing_fuzz_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
file(GLOB drawing_fuzz_sources RELATIVE ${drawing_fuzz_root} CONFIGURE_DEPENDS
     ${drawing_fuzz_root}/drawing/src/*.cpp ${drawing_fuzz_root}/drawing/include/drawing/*.h)
# Picture boxes read the metafiles they hold with the metafile player of the images library.
set(FUZZ_SOURCES_drawstream ${drawing_fuzz_sources} images/src/Metafile.cpp images/src/MetafilePlayer.cpp)
set(FUZZ_INCLUDES_drawstream drawing/include images/include)
