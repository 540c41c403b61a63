#pragma once
// The language texts the presentation logic shows or stores, as Windows-1250 bytes. They start empty;
// fillTextsFromLanguage copies them from the program's language library, so that readers can run (in
// tests and fuzz targets) without the library.
#include <array>
#include <string>

namespace presentation {

struct PresentationTexts {
    // Sounding and CPD files.
    std::string NotCptFile;     // " is not CPT file" (after the file name)
    std::string FileReadError;  // "File read error"
    std::string DataLineError;  // "Error in data line: " (before the line)
    // Settings file.
    std::string CfgVersionError;      // "CFG version error"
    std::string TemplateFolderError;  // "Template folder create error"
    // CPT reader.
    std::string HeaderNumberWarning;  // "Header number has not correct "1" value!"
    std::string FilePrefix;           // "File "
    std::string DoesNotExist;         // " does not exist..."
    std::string NotCorrectCpt;        // "This is not correct CPT File"
    std::string DataError;            // "Data error"
    std::string ErrorCaption;         // "Error"
    // Soil column and samples.
    std::string NotSoilFile;              // " is not a soil data file."
    std::string NoDataSegment;            // "No data segment in file "
    std::string DataLoadError;            // "Data load error"
    std::string SampleSection = "Probe";  // section name of sample k, before k
    // Hatch library.
    std::string HatchFilePrefix;      // "File "
    std::string HatchMissingPicture;  // " does not exist. Continue?"
    std::string HatchReadError;       // "*.EMF images read error"
    // Plug-ins.
    std::string CannotLoad;         // "I can not load "
    std::string PluginError;        // "Error "
    std::string NoMethod = "None";  // name of the selected method when none is
    std::string MethodNotSelected;  // "Identification method not selected or method unknown!"
    std::string WarningCaption;     // "Warning"
    // Parameters and units.
    std::string PleaseLoadFile;    // "Please load a file..."
    std::string NewPhysicalValue;  // "New physical value ?"
    std::string Ready;             // "Ready"
    std::string CoefficientError;  // "Coefficient data error!"
    std::string MultiplyQuestion;  // "Multiplying data by coefficient?"
    // Test-file dispatcher.
    std::string UnknownTypeOpen;               // "Unknown \"" (before the extension)
    std::string UnknownTypeClose;              // "\" file type"
    std::string ReadErrorPrefix;               // "File "
    std::string ReadErrorSuffix;               // " read error or file does not exist"
    std::string Identification;                // "Identification "
    std::string SaveClassification;            // "Save classification to file?"
    std::array<std::string, 8> FormatNames{};  // the open dialog's names of formats 1..8
    // Title block labels in label order (see title/TitleBlock.h), each at most 48 characters.
    std::array<std::string, 12> DefaultTitleLabels{};
    // Page templates.
    std::string NotTemplateFile;  // " is not Template file" (after the file name)
    // Channel names 1..20 (index 0 = channel 1), each at most 40 characters.
    std::array<std::string, 20> ChannelNames{};
    // Flag names 1..10 (index 0 = flag 1).
    std::array<std::string, 10> DefaultFlagNames{};
};

// Copies every text above from the language library's tables.
void fillTextsFromLanguage(PresentationTexts& texts);

}  // namespace presentation
