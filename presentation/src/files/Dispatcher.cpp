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

#include <QBuffer>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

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
    bindReader(FormatCpd, [this](PresentationState& s, TDaneSondowania& staged, const std::string& fileName, bool) {
        return ReadCpd(staged, s.Settings, fileName, s.Texts, &stagedObjects_, &s.TestDefinitions)
                   ? ReadOutcome::Read
                   : ReadOutcome::Failed;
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
    // Everything of the previous test goes first, with the channel definitions it set for itself.
    PresentationState& st = st_;
    st.TestDefinitions.restoreUsers(st.Settings);
    st.Options.RecalcNeeded = true;
    st.Options.ClassificationDone = false;
    st.CurrentSounding.reset();
    st.DissipationTests.reset();
    st.HeaderLines.clear();
    st.SoilColumn.Samples.Clear();
    st.TestFlags.clear();
    st.CorrelateToPhysical = false;
    st.SeriesObjects->Clear();
    st.UserObjects->Clear();
    stagedObjects_ = {};
    ownFiles_.clear();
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

    // The reader fills a fresh test, with the defaults where the file says nothing; the current sounding
    // changes only when the whole file was read. A reader that says why it refused the file has said all
    // there is: no second box follows its own.
    TDaneSondowania& staged = staged_;
    staged.reset();
    platform::MessageCounter readerMessages;
    const ReadOutcome outcome = *reader ? (*reader)(st, staged, fileName, interactive) : ReadOutcome::Failed;
    if (outcome != ReadOutcome::Read) {
        st.TestDefinitions.restoreUsers(st.Settings);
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
    restorePageObjects(fileName);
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
    // The files the test was read from: a save may write over them without asking.
    for (const std::string& f : {fileName, columnFileName(st), dissipationFileName(fileName)}) keepAsOwn(f);
    return ReadOutcome::Read;
}

void TestFileDispatcher::restorePageObjects(const std::string& fileName) {
    const std::pair<const QByteArray*, drawing::TListaRysowana*> lists[] = {
        {&stagedObjects_.User, st_.UserObjects.get()}, {&stagedObjects_.Series, st_.SeriesObjects.get()}};
    for (const auto& [stream, list] : lists) {
        if (stream->isEmpty()) continue;
        QByteArray bytes = *stream;
        QBuffer buffer(&bytes);
        try {
            if (!buffer.open(QIODevice::ReadOnly)) throw std::runtime_error("the objects cannot be read");
            list->LoadFromStream(buffer);
        } catch (const std::exception& e) {
            list->Clear();
            platform::prompter().warning(
                text(fileName) + QStringLiteral(": what was drawn on the page cannot be read and is left out (") +
                QString::fromUtf8(e.what()) + QStringLiteral(")."));
        }
    }
    stagedObjects_ = {};
}

CpdPageObjects TestFileDispatcher::pageObjects() const {
    CpdPageObjects objects;
    const std::pair<QByteArray*, const drawing::TListaRysowana*> lists[] = {{&objects.User, st_.UserObjects.get()},
                                                                            {&objects.Series, st_.SeriesObjects.get()}};
    for (const auto& [stream, list] : lists) {
        if (list->Count() == 0) continue;
        QBuffer buffer(stream);
        if (buffer.open(QIODevice::WriteOnly)) list->SaveToStream(buffer);
    }
    return objects;
}

namespace {

// The file a path names, as one spelling of it: links and "." or ".." parts resolved. Empty when there is
// no such file.
QString fileIdentity(const std::string& path) { return QFileInfo(qpath(path)).canonicalFilePath(); }

}  // namespace

void TestFileDispatcher::keepAsOwn(const std::string& path) {
    const QString id = fileIdentity(path);
    if (!id.isEmpty() && !ownFiles_.contains(id)) ownFiles_ << id;
}

bool TestFileDispatcher::isForeign(const std::string& path) const {
    const QFileInfo info(qpath(path));
    // Only a file is replaced; the write into anything else fails on its own, and says why.
    if (!info.exists() || info.isDir()) return false;
    return !ownFiles_.contains(fileIdentity(path));
}

std::string TestFileDispatcher::SaveContents() {
    PresentationState& st = st_;
    if (st.CurrentFileName.empty()) return {};
    std::string contents = cpdBytes(st.CurrentSounding, st.Settings, pageObjects());
    if (st.SoilColumn.LayerCount() > 0) {
        // The column as the save writes it: at the test's position.
        TSlupek column;
        column.Layers = st.SoilColumn.Layers;
        column.Method = st.SoilColumn.Method;
        column.CopyPosition(st.CurrentSounding);
        contents += "\n[column]\n" + column.FileBytes();
    }
    if (st.DissipationTests.Changed) contents += "\n[dissipation]\n" + dissipationBytes(st.DissipationTests);
    return contents;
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
    // is filled as for a file the user opened. The load puts the page objects the file keeps in place of
    // the earlier test's.
    if (LoadTestFile(DetectFileFormat(name), inFolder(st_.DataDir, name), false) == ReadOutcome::Read &&
        host_ != nullptr)
        host_->FillTitleBlock();
}

bool TestFileDispatcher::SaveTestFile(const std::string& asName) {
    PresentationState& st = st_;
    if (st.CurrentFileName.empty()) return false;
    const std::string target =
        existingIgnoringCase(withExtension(asName.empty() ? st.CurrentFileName : asName, ".cpd"));
    const std::string column = withExtension(target, st.ColumnFileExt);
    const std::string dissipation = dissipationFileName(target);
    const bool writeColumn =
        st.SoilColumn.LayerCount() > 0 &&
        (!st.Options.SaveClassification ||
         platform::prompter().message(platform::MsgKind::Confirmation, QString(), text(st.Texts.SaveClassification),
                                      platform::Buttons::YesNo) == platform::Answer::Yes);
    const bool writeDissipation = st.DissipationTests.Changed && st.DissipationTests.Count() > 0;

    // A file that this test was neither read from nor saved to belongs to something else: it is replaced
    // only when the user says so, and without that nothing of the save is written. The file chosen in the
    // save dialog, which asked before it took an existing file, is the user's choice.
    const bool chosen =
        !asName.empty() && !fileIdentity(asName).isEmpty() && fileIdentity(asName) == fileIdentity(target);
    QStringList foreign;
    for (const auto& [file, written] :
         {std::pair{target, !chosen}, std::pair{column, writeColumn}, std::pair{dissipation, writeDissipation}})
        if (written && isForeign(file)) foreign << text(file);
    if (!foreign.isEmpty()) {
        const QString question =
            foreign.size() == 1 ? QStringLiteral(
                                      "The file %1 already exists and is not a file this test was read from or saved "
                                      "to. Saving the test replaces it.\n\nReplace it?")
                                      .arg(foreign.front())
                                : QStringLiteral(
                                      "These files already exist and are not files this test was read from or saved "
                                      "to:\n%1\nSaving the test replaces them.\n\nReplace them?")
                                      .arg(foreign.join(QLatin1Char('\n')));
        if (platform::prompter().message(platform::MsgKind::Confirmation, QString(), question,
                                         platform::Buttons::YesNoDefaultNo) != platform::Answer::Yes)
            return false;
    }

    // "File <name> cannot be written: <reason>", one line per file of the save that failed.
    QStringList failures;
    const auto failed = [&](const std::string& file, const QString& reason) {
        failures << text(st.Texts.ReadErrorPrefix + file) + QStringLiteral(" cannot be written: ") + reason;
    };
    QString error;
    // The test takes the new name only once it is written there; a failed save leaves it as it was.
    if (!WriteCpd(st.CurrentSounding, st.Settings, target, &error, pageObjects())) {
        failed(target, error);
        platform::prompter().error(failures.join(QLatin1Char('\n')));
        return false;
    }
    st.CurrentFileName = target;
    keepAsOwn(target);
    st.SoilColumn.CopyPosition(st.CurrentSounding);
    if (writeColumn) {
        if (st.SoilColumn.Write(column, &error))
            keepAsOwn(column);
        else
            failed(column, error);
    }
    if (writeDissipation) {
        if (WriteDissipationFile(st.CurrentFileName, st.DissipationTests, &error))
            keepAsOwn(dissipation);
        else
            failed(dissipation, error);
    }
    if (host_ != nullptr) host_->SetStatusText(0, text(fileNameOf(st.CurrentFileName)));
    // What the test file has no place for stays only as long as the test is open: the user is told.
    if (const std::vector<int> unkept = cpdUnkeptChannels(st.CurrentSounding); !unkept.empty()) {
        QStringList names;
        for (int c : unkept) {
            const std::string& name = st.Settings.Names[static_cast<std::size_t>(c)];
            names << (name.empty() ? QStringLiteral("channel %1").arg(c) : text(name));
        }
        platform::prompter().warning(
            QStringLiteral("%1 has no place for these channels of the test, which are not saved in it: %2.")
                .arg(text(target), names.join(QStringLiteral(", "))));
    }
    if (!failures.isEmpty()) {
        platform::prompter().error(failures.join(QLatin1Char('\n')));
        return false;
    }
    return true;
}

TestFileDispatcher::ShownTest::~ShownTest() = default;

std::unique_ptr<TestFileDispatcher::ShownTest> TestFileDispatcher::keepShownTest() {
    PresentationState& st = st_;
    auto shown = std::make_unique<ShownTest>();
    shown->Sounding = st.CurrentSounding;
    shown->Dissipation = st.DissipationTests;
    shown->HeaderLines = st.HeaderLines;
    shown->SoilColumn = st.SoilColumn;
    shown->TestFlags = st.TestFlags;
    shown->Settings = st.Settings;
    shown->TestDefinitions = st.TestDefinitions;
    shown->TitleData = st.TitleData;
    shown->RecalcNeeded = st.Options.RecalcNeeded;
    shown->ClassificationDone = st.Options.ClassificationDone;
    shown->CorrelateToPhysical = st.CorrelateToPhysical;
    shown->FileName = st.CurrentFileName;
    shown->Format = CurrentFormat;
    shown->OwnFiles = ownFiles_;
    shown->UserObjects = st.UserObjects->TakeObjects();
    shown->SeriesObjects = st.SeriesObjects->TakeObjects();
    return shown;
}

void TestFileDispatcher::restoreShownTest(std::unique_ptr<ShownTest> shown) {
    if (!shown) return;
    PresentationState& st = st_;
    std::swap(st.CurrentSounding, shown->Sounding);
    st.DissipationTests = std::move(shown->Dissipation);
    st.HeaderLines = std::move(shown->HeaderLines);
    st.SoilColumn = std::move(shown->SoilColumn);
    st.TestFlags = std::move(shown->TestFlags);
    st.Settings = std::move(shown->Settings);
    st.TestDefinitions = std::move(shown->TestDefinitions);
    st.TitleData = shown->TitleData;
    st.Options.RecalcNeeded = shown->RecalcNeeded;
    st.Options.ClassificationDone = shown->ClassificationDone;
    st.CorrelateToPhysical = shown->CorrelateToPhysical;
    st.CurrentFileName = std::move(shown->FileName);
    CurrentFormat = shown->Format;
    ownFiles_ = std::move(shown->OwnFiles);
    const std::pair<std::vector<drawing::ObjectPtr>*, drawing::TListaRysowana*> lists[] = {
        {&shown->UserObjects, st.UserObjects.get()}, {&shown->SeriesObjects, st.SeriesObjects.get()}};
    for (const auto& [objects, list] : lists) {
        list->Clear();
        for (drawing::ObjectPtr& o : *objects) list->Add(std::move(o));
    }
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
