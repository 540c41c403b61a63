# The title block's logo is read with the picture readers.
target_link_libraries(presentation PUBLIC images)
# The about window shows the version library's text.
target_link_libraries(presentation_widgets PUBLIC Vextor)
