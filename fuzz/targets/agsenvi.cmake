# Readers of the presentation program's foreign formats: AGS (with its export) and ENVI 94.
set(agsenvi_fuzz_targets ags envi)
list(APPEND FUZZ_TARGETS ${agsenvi_fuzz_targets})
set(agsenvi_fuzz_sources
    presentation/src/PresentationState.cpp
    presentation/src/files/AgsExport.cpp
    presentation/src/files/AgsFile.cpp
    presentation/src/files/EnviFile.cpp
    presentation/src/files/TerravaCpt.cpp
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
get_filename_component(agsenvi_fuzz_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
file(GLOB agsenvi_fuzz_drawing RELATIVE ${agsenvi_fuzz_root} CONFIGURE_DEPENDS
     ${agsenvi_fuzz_root}/drawing/src/*.cpp ${agsenvi_fuzz_root}/drawing/include/drawing/*.h)
foreach(name IN LISTS agsenvi_fuzz_targets)
  set(FUZZ_LIBS_${name} presentation)
  set(FUZZ_SOURCES_${name} ${agsenvi_fuzz_sources} ${agsenvi_fuzz_drawing})
  set(FUZZ_INCLUDES_${name} presentation/include drawing/include)
endforeach()
