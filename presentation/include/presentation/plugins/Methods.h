#pragma once
// Classification and evaluation methods from plug-in libraries in the program folder (ABI in
// plugins/PluginAbi.h). A library is loaded for each use and unloaded right after it.
#include "presentation/Texts.h"
#include "presentation/plugins/PluginAbi.h"

#include <memory>
#include <string>
#include <vector>

namespace presentation {

inline constexpr int kMaxMethodNumber = 20;
inline constexpr int kMaxEvaluationChannels = 25;  // channel entries 1..25

// The preset that GetMethodName finds in its buffer.
inline constexpr std::string_view kMethodNamePreset = "metoda 1234567a9999";

struct TMetodaKlasyfikacji {
    int32_t Number = 0;
    std::string Name;  // at most 80 characters
    std::string LibraryPath;
    PlotraClassificationMethod Shared{};  // what the plug-in sees
};

struct TMetodaOceny {
    int32_t Number = 0;
    std::string Name;
    std::string LibraryPath;
    std::vector<int32_t> Channels;  // channel numbers (entries 1.. of the shared array)
    int32_t MainChannel = 49;
};

// A loaded plug-in library, unloaded when this goes.
class PluginLibrary {
public:
    PluginLibrary() = default;
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;
    // Loads the library (all symbols bound now); false with the loader's error text.
    bool load(const std::string& path, std::string& error);
    // The export's address, or null with the loader's error text.
    void* symbol(const char* name, std::string& error) const;

private:
    void* handle_ = nullptr;
};

class TListaKlasyfikacji {
public:
    explicit TListaKlasyfikacji(std::string folder = {});
    std::string Folder;  // ends with "/"
    std::vector<TMetodaKlasyfikacji> Items;
    int Current = -1;

    // Scans Metoda1..Metoda20: a library that does not load or whose name is refused is reported and
    // the scan goes on with the next one.
    void LoadMethods(const PresentationTexts& texts);
    // [FileType] <extension without its dot>=<name> for every method, in list order.
    bool SaveFileTypes(const std::string& iniPath) const;
    std::string CurrentName(const PresentationTexts& texts) const;
    // ".b01" .. ".b20"; ".bar" when no method is selected.
    std::string FileExtension() const;
};

class TListaOcen {
public:
    explicit TListaOcen(std::string folder = {});
    std::string Folder;
    std::vector<TMetodaOceny> Items;
    int Current = -1;

    void LoadMethods(const PresentationTexts& texts);
    // Channel lists from "evaluat.ini" in the folder, in the given section; [Channels] gives the main
    // channel (default 49). At most 25 channels per method.
    void ReadChannels(const std::string& section);
};

// The soil-column file extension of classification method N: ".b01" .. ".b99" (N from 100 on counts as 0).
std::string columnExtension(int methodNumber);
// The name a plug-in left in a short-string buffer, cut to `width` characters whatever its length byte.
std::string shortStringName(const unsigned char* buffer, std::size_t bufferSize, std::size_t width);
// A name is accepted when it compares byte-wise greater than " ".
bool nameAccepted(const std::string& name);

struct PresentationState;
// Runs the selected classification method on the current sounding; sets the soil column's method and
// the column file's extension. False (with a warning) when no method is selected or it cannot run.
bool RunClassification(PresentationState& st);

}  // namespace presentation
