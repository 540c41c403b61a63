# The graph option dialogs and the edit modes' windows use the drawing library's object dialogs.
target_link_libraries(presentation_widgets PUBLIC drawing_dialogs)
