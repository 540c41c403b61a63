# The title block's logo is read with the picture readers.
target_link_libraries(presentation PUBLIC images)
