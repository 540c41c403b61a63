# Readers of the foreign test formats GeoMil, Hogentogler and v.d. Berg.
set(gmehogen_fuzz_targets gme hogen vdberg)
list(APPEND FUZZ_TARGETS ${gmehogen_fuzz_targets})
set(gmehogen_fuzz_sources
    presentation/src/PresentationState.cpp
    presentation/src/files/GmeHogenShared.cpp
    presentation/src/files/GmeReader.cpp
    presentation/src/files/HogenReader.cpp
    presentation/src/files/VdBergReader.cpp
    presentation/src/files/TextLines.cpp
    presentation/src/model/HatchLibrary.cpp
    presentation/src/model/SoilColumn.cpp
    presentation/src/model/Sounding.cpp
    presentation/src/plugins/Methods.cpp
    presentation/src/settings/PresentationSettings.cpp
    presentation/src/settings/ProgramIni.cpp)
# The state holds the page's drawable lists: the drawing library's sources (headers too, for moc).
get_filename_component(gmehogen_fuzz_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
file(GLOB gmehogen_fuzz_drawing RELATIVE ${gmehogen_fuzz_root} CONFIGURE_DEPENDS
     ${gmehogen_fuzz_root}/drawing/src/*.cpp ${gmehogen_fuzz_root}/drawing/include/drawing/*.h)
foreach(name IN LISTS gmehogen_fuzz_targets)
  set(FUZZ_LIBS_${name} presentation)
  set(FUZZ_SOURCES_${name} ${gmehogen_fuzz_sources} ${gmehogen_fuzz_drawing})
  set(FUZZ_INCLUDES_${name} presentation/include drawing/include)
endforeach()
