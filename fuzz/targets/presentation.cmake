# Readers of the presentation program: CPD, CPT, DPT, soil column and settings files.
set(presentation_fuzz_targets cpd cpt dpt soilcolumn plotracfg)
list(APPEND FUZZ_TARGETS ${presentation_fuzz_targets})
set(presentation_fuzz_sources
    presentation/src/PresentationState.cpp
    presentation/src/files/CpdFile.cpp
    presentation/src/files/DissipationFile.cpp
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
foreach(name IN LISTS presentation_fuzz_targets)
  set(FUZZ_LIBS_${name} presentation)
  set(FUZZ_SOURCES_${name} ${presentation_fuzz_sources})
  set(FUZZ_INCLUDES_${name} presentation/include)
endforeach()
