#include "presentation/files/Dispatcher.h"
#include "FileText.h"

#include "presentation/PresentationState.h"
#include "presentation/files/CpdFile.h"
#include "presentation/files/DissipationFile.h"
#include "presentation/files/TerravaCpt.h"
#include "presentation/files/TestLoad.h"
#include "presentation/files/TextLines.h"
#include "presentation/model/DerivedChannels.h"
#include "presentation/model/PhysicalUnits.h"

#include <platform/Cp1250.h>
#include <platform/IniFile.h>
#include <platform/Prompter.h>
#include <platform/Strings.h>

#include <algorithm>

namespace presentation {

namespace {

constexpr std::array<const char*, FormatCount + 1> kMasks = {
    "", "*.CPD", "*.CPT", "*.0*", "*.0??", "*.CPD", "*.GEF", "*.STD", "*.AGS",
};

// The extension with its dot ("" when none), from the last dot of the name without its folder.
std::string extensionOf(const std::string& path) {
    const std::string name = fileNameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string withoutExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string inFolder(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder + name;
    return folder + "/" + name;
}

// Up to `n` first lines of the file without their line ends; nothing when it cannot be opened.
std::optional<std::vector<std::string>> firstLines(const std::string& path, std::size_t n) {
    return readLines(path, n);
}

int codeOfExtension(const std::string& upperExt) {
    if (upperExt == ".CPD") return FormatCpd;
    if (upperExt == ".CPT") return FormatCpt;
    if (upperExt == ".GEF") return FormatGef;
    if (upperExt == ".AGS") return FormatAgs;
    return FormatUnknown;
}

using filetext::text;

}  // namespace

TestFileDispatcher::TestFileDispatcher(PresentationState& st, TestLoadHost* host) : st_(st), host_(host) {
    for (int code = 1; code <= FormatCount; ++code) {
        formats_[static_cast<std::size_t>(code)].Name = st.Texts.FormatNames[static_cast<std::size_t>(code - 1)];
        formats_[static_cast<std::size_t>(code)].Mask = kMasks[static_cast<std::size_t>(code)];
    }
    bindReader(FormatCpd, [](PresentationState& s, TDaneSondowania& staged, const std::string& fileName, bool) {
        return ReadCpd(staged, s.Settings, fileName, s.Texts) ? ReadOutcome::Read : ReadOutcome::Failed;
    });
    // The CPT reader reads the open file's name, which the load has set to this file.
    bindReader(FormatCpt, [](PresentationState& s, TDaneSondowania& staged, const std::string&, bool) {
        return ReadTerravaCpt(s, staged) ? ReadOutcome::Read : ReadOutcome::Failed;
    });
}

void TestFileDispatcher::bindReader(int code, FormatReader reader) {
    if (code < 1 || code > FormatCount) return;
    formats_[static_cast<std::size_t>(code)].Reader = std::move(reader);
}

std::string TestFileDispatcher::FilterName(int index) const {
    return index >= 1 && index <= FormatCount ? formats_[static_cast<std::size_t>(index)].Name : std::string();
}

std::string TestFileDispatcher::FilterMask(int index) const {
    return index >= 1 && index <= FormatCount ? formats_[static_cast<std::size_t>(index)].Mask : std::string();
}

std::string TestFileDispatcher::BuildOpenFilter() const {
    std::string filter = formats_[1].Name + "|" + formats_[1].Mask;
    for (int code = 2; code <= FormatCount; ++code) {
        const FileFormat& f = formats_[static_cast<std::size_t>(code)];
        if (!f.Name.empty()) filter += "|" + f.Name + "|" + f.Mask;
    }
    return filter;
}

int TestFileDispatcher::FormatFromFilterIndex(int index) const {
    if (index < 1 || index > FormatCount) return FormatUnknown;
    const std::string name = FilterName(index);
    for (int code = 1; code <= FormatCount; ++code)
        if (formats_[static_cast<std::size_t>(code)].Name == name) return code;
    return FormatUnknown;
}

int TestFileDispatcher::DetectFileFormat(const std::string& name) const {
    return detectFormat(name, inFolder(st_.DataDir, name));
}

int TestFileDispatcher::FormatToOpen(int chosen, const std::string& fileName) const {
    const int named = detectFormat(fileNameOf(fileName), fileName);
    return named != FormatUnknown ? named : chosen;
}

int TestFileDispatcher::detectFormat(const std::string& name, const std::string& path) const {
    const std::string ext = upper(extensionOf(name));
    if (ext == ".CPD") {
        if (!fileExists(path)) return FormatUnknown;
        const auto head = readFileBytes(path, kMaxTestFileLines);
        if (!head) return FormatUnknown;
        const platform::IniFile ini = platform::IniFile::fromText(*head);
        const std::string version = ini.readString("TEST", "File version", "");
        if (version == "CPD-001" || version == "CPD-002") return FormatCpd;
        const auto lines = firstLines(path, 1);
        if (!lines) return FormatUnknown;
        const std::string first = lines->empty() ? std::string() : upper(lines->front());
        const std::string base = upper(withoutExtension(fileNameOf(name)));
        return first.find(base) != std::string::npos ? FormatHogentogler : FormatUnknown;
    }
    if (ext.find(".0") != std::string::npos) {
        const auto lines = firstLines(path, 3);
        if (!lines) return FormatUnknown;
        for (std::size_t i = 1; i < lines->size(); ++i)
            if (platform::trimmed((*lines)[i]) == "<GORILLA! header>") return FormatVdBerg;
        return FormatGme;
    }
    if (ext == ".CPT") return FormatCpt;
    if (ext == ".GEF") return FormatGef;
    if (ext == ".AGS") return FormatAgs;
    if (ext == ".STD") return FormatEnvi;
    return FormatUnknown;
}

ReadOutcome TestFileDispatcher::LoadTestFile(int code, const std::string& fileName, bool interactive) {
    // Everything of the previous test goes first.
    PresentationState& st = st_;
    st.Options.RecalcNeeded = true;
    st.Options.ClassificationDone = false;
    st.CurrentSounding.Clear();
    st.CurrentSounding.Count = 0;
    st.DissipationTests.reset();
    st.HeaderLines.clear();
    st.SoilColumn.Samples.Clear();
    st.TestFlags.clear();
    st.CorrelateToPhysical = false;
    st.CurrentFileName = fileName;

    // Only a file is read: a named pipe would keep the program waiting for a writer for good, and a
    // folder or a device is no test. A file that is not there is named as such, whatever its type.
    std::optional<QString> problem = notARegularFile(fileName);
    if (!problem && !fileExists(fileName))
        problem = text(st.Texts.FilePrefix + fileName + st.Texts.DoesNotExist);
    if (problem) {
        st.CurrentFileName.clear();
        CurrentFormat = FormatUnknown;
        platform::prompter().error(*problem);
        return ReadOutcome::Failed;
    }

    if (code == FormatUnknown) code = codeOfExtension(upper(extensionOf(fileName)));
    CurrentFormat = code;
    const FormatReader* reader =
        code >= 1 && code <= FormatCount ? &formats_[static_cast<std::size_t>(code)].Reader : nullptr;
    if (code == FormatUnknown) {
        st.CurrentFileName.clear();
        platform::prompter().error(text(fileName) + QStringLiteral(": ") +
                                   text(st.Texts.UnknownTypeOpen + upper(extensionOf(fileName)) +
                                        st.Texts.UnknownTypeClose));
        return ReadOutcome::Failed;
    }

    // The reader fills a copy; the current sounding changes only when the whole file was read. A reader
    // that says why it refused the file has said all there is: no second box follows its own.
    TDaneSondowania& staged = staged_;
    staged = st.CurrentSounding;
    platform::MessageCounter readerMessages;
    const ReadOutcome outcome = *reader ? (*reader)(st, staged, fileName, interactive) : ReadOutcome::Failed;
    if (outcome != ReadOutcome::Read) {
        st.CurrentFileName.clear();
        st.TestFlags.clear();
        st.HeaderLines.clear();
        st.DissipationTests.reset();
        CurrentFormat = FormatUnknown;
        if (outcome == ReadOutcome::Failed && readerMessages.told() == 0)
            platform::prompter().error(text(st.Texts.ReadErrorPrefix + fileName + st.Texts.ReadErrorSuffix));
        return outcome;
    }
    std::swap(st.CurrentSounding, staged);
    TDaneSondowania& s = st.CurrentSounding;
    // A file cut short (a copy broken off, a full disk) is shown as far as it was read, with a word. The
    // field logger's files say it themselves, with their end mark, and a GEF file by its last line's
    // fields (its last line often has no line end).
    if (code != FormatCpt && code != FormatGef && endsInsideLine(fileName)) {
        platform::prompter().warning(
            QStringLiteral(
                "The file %1 ends inside a line: it may have been cut short, and its last line may be incomplete.")
                .arg(text(fileName)) +
            shownAsFarAsRead(s));
    }
    if (st.DissipationTests.Count() == 0) ReadDissipationFile(fileName, st.DissipationTests, s);

    s.updateAfterLoad();
    st.SoilColumn.Read(columnFileName(st), st.Texts);
    CalcDerivedChannels(s, st.Settings, st.Options.CalcCorrected, false);
    if (code == FormatCpd) ReadDissipationFile(fileName, st.DissipationTests, s);
    if (st.CorrelateToPhysical) ConvertToPhysicalUnits(st);
    if (st.Options.AutoScale) CalcChannelRanges(s, st.Settings);
    if (host_ != nullptr) host_->ResetPageWindow();
    BuildMissingValueRuns(s, st.MissingRuns);
    if (host_ != nullptr) {
        if (interactive) {
            host_->FillTitleBlock();
            host_->ChooseGraphChannels();
        }
        host_->ShowPageView();
        host_->SetButtonsAfterLoad();
        host_->SetStatusText(0, text(fileNameOf(st.CurrentFileName)));
        host_->SetStatusText(2, text(st.Texts.Identification + st.SoilColumn.Method));
    }
    st.EvaluationMethods.ReadChannels(st.ClassificationMethods.CurrentName(st.Texts));
    return ReadOutcome::Read;
}

void TestFileDispatcher::OpenPendingFile() {
    if (PendingFileName.empty()) return;
    const std::string pending = PendingFileName;
    // Emptied first, so that a paint during the load's questions does not open the file again.
    PendingFileName.clear();
    if (host_ != nullptr) host_->ClearGraphType();
    st_.DataDir = fileFolder(pending);
    const std::string name = fileNameOf(pending);
    // A file named from outside opens without questions: the import options as stored; the title block
    // is filled as for a file the user opened.
    if (LoadTestFile(DetectFileFormat(name), inFolder(st_.DataDir, name), false) == ReadOutcome::Read &&
        host_ != nullptr)
        host_->FillTitleBlock();
    st_.SeriesObjects->Clear();
    st_.UserObjects->Clear();
}

bool TestFileDispatcher::SaveTestFile(const std::string& asName) {
    PresentationState& st = st_;
    if (st.CurrentFileName.empty()) return false;
    const std::string target = withExtension(asName.empty() ? st.CurrentFileName : asName, ".cpd");
    // "File <name> cannot be written: <reason>", one line per file of the save that failed.
    QStringList failures;
    const auto failed = [&](const std::string& file, const QString& reason) {
        failures << text(st.Texts.ReadErrorPrefix + file) + QStringLiteral(" cannot be written: ") + reason;
    };
    QString error;
    // The test takes the new name only once it is written there; a failed save leaves it as it was.
    if (!WriteCpd(st.CurrentSounding, st.Settings, target, &error)) {
        failed(target, error);
        platform::prompter().error(failures.join(QLatin1Char('\n')));
        return false;
    }
    st.CurrentFileName = target;
    st.SoilColumn.CopyPosition(st.CurrentSounding);
    if (st.SoilColumn.LayerCount() > 0) {
        const bool write =
            !st.Options.SaveClassification ||
            platform::prompter().message(platform::MsgKind::Confirmation, QString(), text(st.Texts.SaveClassification),
                                         platform::Buttons::YesNo) == platform::Answer::Yes;
        const std::string column = columnFileName(st);
        if (write && !st.SoilColumn.Write(column, &error)) failed(column, error);
    }
    if (st.DissipationTests.Changed && !WriteDissipationFile(st.CurrentFileName, st.DissipationTests, &error))
        failed(dissipationFileName(st.CurrentFileName), error);
    if (host_ != nullptr) host_->SetStatusText(0, text(fileNameOf(st.CurrentFileName)));
    if (!failures.isEmpty()) {
        platform::prompter().error(failures.join(QLatin1Char('\n')));
        return false;
    }
    return true;
}

void ShiftChannelBySamples(TDaneSondowania& s, int channel, int k) {
    float* v = s.has(channel) ? s.channel(channel) : nullptr;
    if (v == nullptr || k <= 0) return;
    const int n = s.Count;
    k = std::min(k, n);
    std::copy(v + k, v + n, v);
    std::fill(v + (n - k), v + n, kMissing);
}

void BuildMissingValueRuns(const TDaneSondowania& s, MissingValueRuns& runs) {
    for (int c = 1; c <= kChannelCount; ++c) {
        auto& starts = runs.Starts[static_cast<std::size_t>(c)];
        auto& ends = runs.Ends[static_cast<std::size_t>(c)];
        starts.assign(1, 0);
        ends.assign(1, 0);
        const float* v = s.has(c) ? s.channel(c) : nullptr;
        if (v == nullptr) continue;
        // j is 1-based; the last sample is not looked at as the start of a run.
        for (int j = 1; j <= s.Count - 1; ++j) {
            if (v[j - 1] != kMissing) continue;
            int last = j;  // 1-based number of the run's last sample
            while (last < s.Count && v[last] == kMissing) ++last;
            starts.push_back(j);
            ends.push_back(last);
            j = last;
        }
    }
}

}  // namespace presentation
