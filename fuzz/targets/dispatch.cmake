# Page templates of the presentation program.
list(APPEND FUZZ_TARGETS pagetemplate)
set(FUZZ_LIBS_pagetemplate presentation)
get_filename_component(dispatch_fuzz_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
file(GLOB dispatch_fuzz_drawing RELATIVE ${dispatch_fuzz_root} CONFIGURE_DEPENDS
     ${dispatch_fuzz_root}/drawing/src/*.cpp ${dispatch_fuzz_root}/drawing/include/drawing/*.h)
set(FUZZ_SOURCES_pagetemplate presentation/src/templates/PageTemplate.cpp presentation/src/files/TextLines.cpp
    presentation/src/settings/PresentationSettings.cpp ${dispatch_fuzz_drawing}
    images/src/Metafile.cpp images/src/MetafilePlayer.cpp)
set(FUZZ_INCLUDES_pagetemplate presentation/include drawing/include images/include)
