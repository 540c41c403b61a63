# Test pages: the page tests draw on the drawing library's recording canvas and render pages through
# the page output library.
foreach(t presentation_pages_graph_test presentation_pages_dutch_test presentation_pages_paging_test)
  if(TARGET ${t})
    target_sources(${t} PRIVATE ${PROJECT_SOURCE_DIR}/drawing/tests/RecordingCanvas.cpp)
    target_include_directories(${t} PRIVATE ${PROJECT_SOURCE_DIR}/drawing/tests)
    target_link_libraries(${t} PRIVATE presentation_output)
  endif()
endforeach()

# Page output on real devices: printers and the clipboard.
add_library(presentation_output STATIC ${CMAKE_CURRENT_SOURCE_DIR}/output/PagePrinting.cpp)
target_include_directories(presentation_output PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/output)
target_link_libraries(presentation_output PUBLIC presentation drawing_output Qt6::PrintSupport Qt6::Gui)
terrava_warnings(presentation_output)
