# The presentation program's GEF reader and writer (the header parser with them).
list(APPEND FUZZ_TARGETS gef)
set(FUZZ_LIBS_gef presentation)
set(FUZZ_SOURCES_gef
    presentation/src/PresentationState.cpp
    presentation/src/files/CpdFile.cpp
    presentation/src/files/DissipationFile.cpp
    presentation/src/files/GefHeader.cpp
    presentation/src/files/GefReader.cpp
    presentation/src/files/GefWriter.cpp
    presentation/src/files/TerravaCpt.cpp
    presentation/src/files/TestLoad.cpp
    presentation/src/files/TextLines.cpp
    presentation/src/model/DerivedChannels.cpp
    presentation/src/model/HatchLibrary.cpp
    presentation/src/model/PhysicalUnits.cpp
    presentation/src/model/SoilColumn.cpp
    presentation/src/model/Sounding.cpp
    presentation/src/plugins/Methods.cpp
    presentation/src/settings/PresentationSettings.cpp
    presentation/src/settings/ProgramIni.cpp)
# The state holds the page's drawable lists: the drawing library's sources (headers too, for moc).
get_filename_component(gef_fuzz_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
file(GLOB gef_fuzz_drawing RELATIVE ${gef_fuzz_root} CONFIGURE_DEPENDS
     ${gef_fuzz_root}/drawing/src/*.cpp ${gef_fuzz_root}/drawing/include/drawing/*.h)
list(APPEND FUZZ_SOURCES_gef ${gef_fuzz_drawing})
set(FUZZ_INCLUDES_gef presentation/include drawing/include)
