/*
 * Finds numbered plug-in shared libraries in a folder and builds two lists from them:
 * classification methods from libraries named "Metoda<n>.so" and evaluation methods from
 * "Eval<n>.so". scanPlugins does the shared search for both. It loads each candidate with dlopen
 * and hands the library and its entry point to a callback, which asks the plug-in for its name and
 * keeps it if the name is acceptable. The lists also save file types and read channel settings
 * from INI files. RunClassification loads the selected method's library again and calls its
 * classification function on the current sounding.
 */
#include "presentation/plugins/Methods.h"

#include "presentation/PresentationState.h"
#include "presentation/files/TextLines.h"

#include <platform/Cp1250.h>
#include <platform/IniFile.h>
#include <platform/Numbers.h>
#include <platform/Paths.h>
#include <platform/Prompter.h>

#include <QFileInfo>

#include <dlfcn.h>

#include <array>
#include <cstring>

namespace presentation {

namespace {

// The buffer holds one length byte followed by up to kNameMaxLength characters, which is the limit
// passed to the plug-in.
constexpr std::size_t kNameBufferSize = 256;
constexpr int32_t kNameMaxLength = 255;
constexpr int32_t kDefaultMainChannel = 49;

// Plug-in names and paths are treated as CP1250 bytes when turned into text for messages.
QString text(const std::string& bytes) { return platform::fromCp1250(bytes); }

std::string dlError() {
    const char* e = dlerror();
    // dlerror returns null when no error has been recorded since it was last cleared.
    return e != nullptr ? e : "unknown error";
}

// The library of method N in the listed folder (its name compared without case), or nothing.
std::optional<std::string> pluginPath(const platform::FolderListing& folder, const char* stem, int n) {
    // For example, stem "Metoda" with n 3 looks up "Metoda3.so". The file must also still exist
    // when checked.
    const auto found = folder.find(QString::fromStdString(stem + std::to_string(n) + ".so"));
    if (!found) return std::nullopt;
    const std::string path = found->toStdString();
    return fileExists(path) ? std::optional(path) : std::nullopt;
}

std::string withSlash(std::string folder) {
    // "plugins" becomes "plugins/", while an empty folder stays empty, so the later names are
    // relative to the working directory.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

void reportLoadFailure(const PresentationTexts& texts, const std::string& path, const std::string& error) {
    platform::prompter().error(text(texts.CannotLoad) + text(path) + "\n" + QString::fromLocal8Bit(error.c_str()));
}

void reportRefused(const PresentationTexts& texts, const std::string& why) {
    platform::prompter().error(text(texts.PluginError) + QString::fromLocal8Bit(why.c_str()));
}

}  // namespace

PluginLibrary::~PluginLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
}

bool PluginLibrary::load(const std::string& path, std::string& error) {
    // Clearing any earlier error means a message read after this call belongs to this dlopen.
    dlerror();
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call. RTLD_LOCAL keeps
    // the plug-in's symbols from resolving other libraries loaded afterwards.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) error = dlError();
    return handle_ != nullptr;
}

// Returns null without touching error when nothing was loaded.
void* PluginLibrary::symbol(const char* name, std::string& error) const {
    if (handle_ == nullptr) return nullptr;
    dlerror();
    void* p = dlsym(handle_, name);
    if (p == nullptr) error = dlError();
    return p;
}

std::string shortStringName(const unsigned char* buffer, std::size_t bufferSize, std::size_t width) {
    if (bufferSize == 0) return {};
    // The length byte is capped by the display width and by the bytes the buffer holds. A prefix
    // of 40 with width 30 in a 256-byte buffer gives 30 characters.
    const std::size_t len = std::min<std::size_t>({buffer[0], width, bufferSize - 1});
    return std::string(reinterpret_cast<const char*>(buffer + 1), len);
}

// The comparison is by byte value, so an empty name, a single space, and any name whose first byte
// is below a space are refused.
bool nameAccepted(const std::string& name) { return name > std::string(" "); }

// Every plug-in "<prefix><n>" of the folder (n from 1 up) that loads and exports `entry`: `use` gets the
// number, the path, the loaded library and the entry point. A plug-in that fails is reported and the scan
// goes on with the next one.
template <typename Use>
void scanPlugins(const std::string& folder, const char* prefix, const char* entry, const PresentationTexts& texts,
                 Use use) {
    // The folder is listed once for all the numbers.
    const platform::FolderListing listing(QFileInfo(qpath(folder + prefix)).absolutePath());
    // The library object closes its handle at the end of each pass, so `use` must copy what it
    // needs and keep no pointer into the plug-in.
    for (int n = 1; n <= kMaxMethodNumber; ++n) {
        const auto path = pluginPath(listing, prefix, n);
        if (!path) continue;
        PluginLibrary lib;
        std::string error;
        if (!lib.load(*path, error)) {
            reportLoadFailure(texts, *path, error);
            continue;
        }
        void* const entryPoint = lib.symbol(entry, error);
        if (entryPoint == nullptr) {
            reportRefused(texts, error);
            continue;
        }
        use(n, *path, lib, entryPoint);
    }
}

TListaKlasyfikacji::TListaKlasyfikacji(std::string folder) : Folder(withSlash(std::move(folder))) {}

void TListaKlasyfikacji::LoadMethods(const PresentationTexts& texts) {
    scanPlugins(
        Folder, "Metoda", "GetMethodName", texts,
        [&](int n, const std::string& path, const PluginLibrary& lib, void* entry) {
            // The buffer is prefilled with kMethodNamePreset as a length-prefixed string before
            // the plug-in may overwrite it.
            const auto getName = reinterpret_cast<PlotraGetMethodName>(entry);
            std::array<unsigned char, kNameBufferSize> buffer{};
            buffer[0] = static_cast<unsigned char>(kMethodNamePreset.size());
            std::memcpy(buffer.data() + 1, kMethodNamePreset.data(), kMethodNamePreset.size());
            getName(buffer.data(), kNameMaxLength);
            const std::string name = shortStringName(buffer.data(), buffer.size(), PLOTRA_METHOD_NAME_WIDTH);
            if (!nameAccepted(name)) {
                reportRefused(texts, path + ": the method has no name");
                return;
            }
            TMetodaKlasyfikacji m;
            m.Name = name;
            m.LibraryPath = path;
            m.Number = n;
            m.Shared.Number = n;
            // The shared record gets the accepted name in the same length-prefixed form.
            m.Shared.Name[0] = static_cast<unsigned char>(name.size());
            std::memcpy(m.Shared.Name + 1, name.data(), name.size());
            std::string ignored;
            // GetMethodParam is optional: when the plug-in lacks it, the method is kept with the
            // fields set above.
            if (const auto getParam = reinterpret_cast<PlotraGetMethodParam>(lib.symbol("GetMethodParam", ignored)))
                getParam(&m.Shared);
            Items.push_back(std::move(m));
        });
    // The first method found is selected. With none loaded, Current keeps its earlier value.
    if (!Items.empty()) Current = 0;
}

bool TListaKlasyfikacji::SaveFileTypes(const std::string& iniPath) const {
    platform::IniFile ini(iniPath);
    // Each key is the extension without its dot, so method 7 writes "b07" = its name in section
    // FileType.
    for (const TMetodaKlasyfikacji& m : Items) ini.writeString("FileType", columnExtension(m.Number).substr(1), m.Name);
    // Every start writes the same types: a file that holds them already is not written again.
    return ini.saveIfChanged();
}

std::string TListaKlasyfikacji::CurrentName(const PresentationTexts& texts) const {
    // An out-of-range selection, including an empty list, yields the NoMethod text instead of a
    // name.
    if (Current < 0 || Current >= static_cast<int>(Items.size())) return texts.NoMethod;
    return Items[static_cast<std::size_t>(Current)].Name;
}

std::string TListaKlasyfikacji::FileExtension() const {
    // With no valid selection the extension falls back to ".bar".
    if (Current < 0 || Current >= static_cast<int>(Items.size())) return ".bar";
    return columnExtension(Items[static_cast<std::size_t>(Current)].Number);
}

std::string columnExtension(int methodNumber) {
    // Numbers outside 0..99 map to 0. Method 7 gives ".b07", 42 gives ".b42", and 100 or -1 gives
    // ".b00".
    const int n = methodNumber >= 100 || methodNumber < 0 ? 0 : methodNumber;
    return (n > 9 ? ".b" : ".b0") + std::to_string(n);
}

TListaOcen::TListaOcen(std::string folder) : Folder(withSlash(std::move(folder))) {}

void TListaOcen::LoadMethods(const PresentationTexts& texts) {
    scanPlugins(Folder, "Eval", "GetEvaluationMethod", texts,
                [&](int, const std::string& path, const PluginLibrary&, void* entry) {
                    // The record is zeroed apart from the main channel before the plug-in fills
                    // it. The list then keeps the number the plug-in reports, not the n in the
                    // file name.
                    PlotraEvaluationMethod shared{};
                    shared.MainChannel = kDefaultMainChannel;
                    reinterpret_cast<PlotraGetEvaluationMethod>(entry)(&shared);
                    const std::string name = shortStringName(shared.Name, sizeof shared.Name, PLOTRA_METHOD_NAME_WIDTH);
                    if (!nameAccepted(name)) {
                        reportRefused(texts, path + ": the method has no name");
                        return;
                    }
                    TMetodaOceny m;
                    m.Number = shared.Number;
                    m.Name = name;
                    m.LibraryPath = path;
                    Items.push_back(std::move(m));
                });
    if (!Items.empty()) Current = 0;
}

void TListaOcen::ReadChannels(const std::string& section) {
    // Without methods there are no channels to read: the file is not opened.
    if (Items.empty()) return;
    const platform::IniFile ini(Folder + "evaluat.ini");
    for (TMetodaOceny& m : Items) {
        m.Channels.clear();
        const std::string key = std::to_string(m.Number);
        // Entries in the comma list that do not parse as numbers or fall outside 32 bits are
        // skipped, so "3,x,5" gives {3, 5}. Reading stops once kMaxEvaluationChannels are held.
        for (const std::string& entry : split(ini.readString(section, key, ""), ',')) {
            const auto c = platform::parseInt(entry);
            if (!c || *c < INT32_MIN || *c > INT32_MAX) continue;
            if (static_cast<int>(m.Channels.size()) >= kMaxEvaluationChannels) break;
            m.Channels.push_back(static_cast<int32_t>(*c));
        }
        const int64_t main = ini.readInteger("Channels", key, kDefaultMainChannel);
        m.MainChannel = main >= INT32_MIN && main <= INT32_MAX ? static_cast<int32_t>(main) : kDefaultMainChannel;
    }
}

bool RunClassification(PresentationState& st) {
    TListaKlasyfikacji& list = st.ClassificationMethods;
    const PresentationTexts& t = st.Texts;
    // The done flag is cleared before any check, so every failure below leaves it false.
    st.Options.ClassificationDone = false;
    if (list.Current < 0 || list.Current >= static_cast<int>(list.Items.size())) {
        platform::prompter().message(platform::MsgKind::Error, text(t.WarningCaption), text(t.MethodNotSelected),
                                     platform::Buttons::Ok);
        return false;
    }
    TDaneSondowania& s = st.CurrentSounding;
    std::array<int32_t, 101> integers{};
    std::array<int32_t, 101> results{};
    // The plug-in receives the sounding count in integers[0], the six channel numbers in
    // integers[1..6], and reals {0, Predriling, FirstLayerDens}. It gets a zeroed results array.
    std::array<double, 3> reals{0.0, s.Predriling, s.FirstLayerDens};
    integers[0] = s.Count;
    const int channels[] = {ChannelQc, ChannelFs, ChannelU, ChannelQt, ChannelFt, ChannelRfQt};
    for (std::size_t i = 0; i < std::size(channels); ++i) integers[i + 1] = channels[i];
    PlotraClassificationParams params{};
    params.Integers = integers.data();
    params.Results = results.data();
    params.Reals = reals.data();
    PlotraChannelTable table;
    s.fillChannelTable(table);

    const TMetodaKlasyfikacji& m = list.Items[static_cast<std::size_t>(list.Current)];
    // The library is loaded for this run only and is closed when lib goes out of scope on return.
    PluginLibrary lib;
    std::string error;
    if (!lib.load(m.LibraryPath, error)) {
        reportLoadFailure(t, m.LibraryPath, error);
        return false;
    }
    const auto classify = reinterpret_cast<PlotraClassify>(lib.symbol("FunkcjaKlasyfikacji", error));
    if (classify == nullptr) {
        reportRefused(t, error);
        return false;
    }
    classify(&table, &params);
    // The method name and column extension are stored only after the plug-in has run.
    st.SoilColumn.Method = list.CurrentName(t);
    st.ColumnFileExt = list.FileExtension();
    return true;
}

}  // namespace presentation
