#pragma once
// Page templates (".tem"): the page layout part of the settings (depth window of the page, the
// channels of the eight graphs, the page scale, the column layout switch, the channel ranges and the
// flag view mode) in a fixed binary layout of 2447 bytes, so that a user can reuse a layout.
#include "presentation/settings/PresentationSettings.h"

#include <cstdint>
#include <string>

namespace presentation {

inline constexpr std::size_t kTemplateFileSize = 2447;

// The values a template holds besides the settings; the main window owns them.
struct TemplateGlobals {
    int32_t PageScale = 100;  // scale denominator (1 : N)
    bool ColumnLayout = false;
    uint8_t FlagViewMode = 0;  // 0 all, 1 system, 2 user, 3 none
};

// The file's bytes for these values.
std::string templateBytes(const PresentationSettings& settings, const TemplateGlobals& globals);
// Takes the values from a template's bytes. False (nothing changed) when the bytes are not a whole
// template: a wrong magic, fewer bytes than the layout, a flag view mode beyond 3 or a window or
// range that is not a finite number.
bool readTemplateBytes(const std::string& bytes, PresentationSettings& settings, TemplateGlobals& globals);

// Writes the file in one step (an existing one is replaced); false when it cannot be written.
bool SaveTemplate(const std::string& fileName, const PresentationSettings& settings, const TemplateGlobals& globals);

enum class TemplateLoad { Loaded, CannotOpen, NotTemplate };
// Reads the file into the settings and globals. A file that is not a whole template is refused with
// "<file name> is not Template file" (`notTemplateText` is the text after the name) and changes
// nothing; a file that cannot be opened is left to the caller to report.
TemplateLoad LoadTemplate(const std::string& fileName, PresentationSettings& settings, TemplateGlobals& globals,
                          const std::string& notTemplateText);

}  // namespace presentation
