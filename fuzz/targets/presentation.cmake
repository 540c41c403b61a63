# Readers of the presentation program: CPD, CPT, DPT, soil column and settings files.
set(presentation_fuzz_targets cpd cpt dpt soilcolumn plotracfg)
list(APPEND FUZZ_TARGETS ${presentation_fuzz_targets})
set(presentation_fuzz_sources
    presentation/src/PresentationState.cpp
    presentation/src/files/CpdFile.cpp
    presentation/src/files/DissipationFile.cpp
    presentation/src/files/Dispatcher.cpp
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
    presentation/src/settings/ProgramIni.cpp
    presentation/src/title/TitleData.cpp)
# The state holds the page's drawable lists: the drawing library's sources (headers too, for moc).
get_filename_component(presentation_fuzz_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
file(GLOB presentation_fuzz_drawing RELATIVE ${presentation_fuzz_root} CONFIGURE_DEPENDS
     ${presentation_fuzz_root}/drawing/src/*.cpp ${presentation_fuzz_root}/drawing/include/drawing/*.h)
foreach(name IN LISTS presentation_fuzz_targets)
  set(FUZZ_LIBS_${name} presentation)
  set(FUZZ_SOURCES_${name} ${presentation_fuzz_sources} ${presentation_fuzz_drawing})
  set(FUZZ_INCLUDES_${name} presentation/include drawing/include)
endforeach()
