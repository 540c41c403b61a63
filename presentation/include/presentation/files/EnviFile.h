#pragma once
// The ENVI 94 field logger's test file: marker lines ("$" and "#"), a header of KEY=value pieces, one
// data line per sample (depth, qc, fs, u) and, after the data, any number of dissipation tests.
//
//   lead-in (a "$" among the first 20 lines) / first block to "#" / second block to "$" /
//   header to "#" / data to "$" or the end / dissipation tests
//
// A dissipation test is a line holding "IC=<depth>", lines up to a "#", then one "AD=<s>,AG=<kPa>"
// line per point up to the next "#" or "$".
#include "presentation/files/FormatReader.h"

#include <string>
#include <string_view>
#include <vector>

namespace presentation {

// Cuts `text` at every `separator` and inserts the fields, each trimmed of the blanks of these files
// (platform::trimmedKeepingTabs: backspace, line feed, form feed, carriage return, space), at positions 0, 1,
// 2, ... of `list` (which is not emptied first). An empty field between two separators is an empty
// text; a separator at the very end adds no empty last field. Nothing happens without a list.
void SplitToList(std::vector<std::string>* list, std::string_view text, char separator);

// Messages of the reader, Windows-1250 bytes.
struct EnviTexts {
    std::string DissipationLineError;  // "Error in dissipation test in line " (before the line's number)
    std::string FilePrefix;            // "File "
    std::string DoesNotExist;          // " does not exist..."
    std::string NotCorrectFile;        // "This is not correct CPT File"
    std::string DataError;             // "Data error"
    std::string ErrorCaption;          // "Error"
};
EnviTexts enviTextsFromLanguage();

// Reads the file into `staged` (depth, qc, fs, u and the header), the last header line's pieces into
// st.HeaderLines and the dissipation tests into st.DissipationTests. Messages go to the prompter.
ReadOutcome ReadEnviFile(PresentationState& st, TDaneSondowania& staged, const std::string& fileName,
                         const EnviTexts& texts);
// The reader bound for the dispatcher's table, with the language's texts.
FormatReader enviFormatReader();

}  // namespace presentation
