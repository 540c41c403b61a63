#pragma once
// The one road by which a test file becomes the current test and by which the current test is saved:
// the table of the supported formats (names and masks of the open dialog, codes, readers), the
// detection of a file's format from its name and first lines, the load with its completion (side
// files, soil column, derived channels, ranges, missing-value runs, the main window's state) and the
// save as CPD.
#include "presentation/files/CpdFile.h"
#include "presentation/files/DispatchTypes.h"
#include "presentation/files/FormatReader.h"
#include "presentation/model/Dissipation.h"
#include "presentation/model/SoilColumn.h"
#include "presentation/model/Sounding.h"
#include "presentation/model/TestFlags.h"
#include "presentation/settings/PresentationSettings.h"
#include "presentation/settings/TestChannelDefinitions.h"
#include "presentation/title/TitleBlock.h"

#include <drawing/DrawingObject.h>

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <string>

namespace presentation {

struct PresentationState;

// What a load and a save need from the main window and the paging. The main window implements it;
// without one (tests, batch use) these steps are left out.
class TestLoadHost {
public:
    virtual ~TestLoadHost() = default;
    // The page window back to the top of the test.
    virtual void ResetPageWindow() = 0;
    // The title block from the sounding's header (interactive loads only).
    virtual void FillTitleBlock() = 0;
    // The user's choice of the channels to draw (interactive loads only).
    virtual void ChooseGraphChannels() = 0;
    virtual void ShowPageView() = 0;
    virtual void SetButtonsAfterLoad() = 0;
    // Field 0 of the status bar shows the file, field 2 the identification method.
    virtual void SetStatusText(int field, const QString& text) = 0;
    // No graph type chosen (before a file named from outside is opened).
    virtual void ClearGraphType() = 0;
};

struct FileFormat {
    std::string Name;  // as the open dialog shows it
    std::string Mask;
    FormatReader Reader;  // empty until bound
};

class TestFileDispatcher {
public:
    // The table of the eight formats with the CPD and CPT readers bound; the names come from the
    // state's texts.
    explicit TestFileDispatcher(PresentationState& st, TestLoadHost* host = nullptr);

    // Binds the reader of format `code` (1..8); codes outside are ignored.
    void bindReader(int code, FormatReader reader);
    void setHost(TestLoadHost* host) { host_ = host; }

    // "<name 1>|<mask 1>|<name 2>|<mask 2>|..." over the rows with a name.
    std::string BuildOpenFilter() const;
    // The format code of the open dialog's filter index 1..8; 0 for any other index.
    int FormatFromFilterIndex(int index) const;
    // The format of file `name` in DataDir from its extension and, for ".CPD" and ".0*" files, its first
    // lines; 0 when not known or when the file cannot be read.
    int DetectFileFormat(const std::string& name) const;
    // The format to open `fileName` (a full name) with when the user chose format `chosen`: the format
    // the file's extension and first lines name, since the chosen format's reader would refuse a file
    // of another format; `chosen` when they name none.
    int FormatToOpen(int chosen, const std::string& fileName) const;
    // Loads `fileName` with the reader of `code` (0: chosen by the extension) and completes the load.
    // A load that does not read leaves no sounding and no open file name; its failure is told once,
    // by the reader when it says why, else as a read error.
    ReadOutcome LoadTestFile(int code, const std::string& fileName, bool interactive);
    // Opens PendingFileName (named on the command line or by another program) without asking anything,
    // then empties it.
    void OpenPendingFile();
    // Writes the current test as CPD (the open file's name with ".cpd", the existing file of that name
    // in any case), with what was drawn on its page, its soil column and changed dissipation runs. False
    // when there is no test or a file of the save could not be written; one error message names every
    // such file with the reason. A file the save would replace that the test was neither read from nor
    // saved to is replaced only when the user says Yes to the question naming it; else nothing is
    // written and the save gives false. With `asName`, the test is written under that name (with
    // ".cpd"), which becomes its name once the test file is written; `asName` is a name the user chose
    // in a save dialog that asks before it takes an existing file, so the file it names is not asked
    // about again.
    bool SaveTestFile(const std::string& asName = {});
    // Everything a save would write now, one file after the other (empty when no test is open): a test
    // whose contents are those it had when it was read or saved has nothing a save would keep.
    std::string SaveContents();

    const std::array<FileFormat, FormatCount + 1>& formats() const { return formats_; }
    // The lists the open dialog shows, index 1..8 (index 0 unused), in table order.
    std::string FilterName(int index) const;
    std::string FilterMask(int index) const;

    int CurrentFormat = FormatUnknown;  // code of the last load
    std::string PendingFileName;

    // The test on show as a load finds it: everything a load replaces, kept aside (the page's objects
    // are moved, the rest copied) until the load is through.
    struct ShownTest;
    std::unique_ptr<ShownTest> keepShownTest();
    // Gives the test kept back, as it was: a load the user cancelled leaves the test on show.
    void restoreShownTest(std::unique_ptr<ShownTest> shown);

private:
    // The format of the file `name` found at `path`.
    int detectFormat(const std::string& name, const std::string& path) const;
    // The page objects the file just read keeps, into the page's lists; a word when they cannot be read.
    void restorePageObjects(const std::string& fileName);
    // The streams of the page's objects, empty for an empty list.
    CpdPageObjects pageObjects() const;
    // The existing file at `path` is one the test was read from or saved to.
    void keepAsOwn(const std::string& path);
    // An existing file at `path` that the test was neither read from nor saved to.
    bool isForeign(const std::string& path) const;

    PresentationState& st_;
    TestLoadHost* host_;
    std::array<FileFormat, FormatCount + 1> formats_;  // index = code, row 0 unused
    // The copy a reader fills; after a read it changes places with the current sounding, so that the
    // two keep their sample storage from load to load.
    TDaneSondowania staged_;
    CpdPageObjects stagedObjects_;  // the page objects the CPD reader found in the file being read
    QStringList ownFiles_;          // the files the open test was read from or saved to, each as one path
};

struct TestFileDispatcher::ShownTest {
    ~ShownTest();
    TDaneSondowania Sounding;
    DissipationSet Dissipation;
    std::vector<std::string> HeaderLines;
    TSlupek SoilColumn;
    TestFlagList TestFlags;
    PresentationSettings Settings;
    TestChannelDefinitions TestDefinitions;
    TitleBlockData TitleData;
    bool RecalcNeeded = false;
    bool ClassificationDone = false;
    bool CorrelateToPhysical = false;
    std::string FileName;
    int Format = FormatUnknown;
    QStringList OwnFiles;
    std::vector<drawing::ObjectPtr> UserObjects, SeriesObjects;
};

// Moves channel c up by k samples: sample i takes sample i + k and the last k samples become missing
// (9999). k is limited to the sample count; an absent channel, or k not above 0, is left alone.
void ShiftChannelBySamples(TDaneSondowania& s, int channel, int k);
// The runs of missing samples of every channel. The last sample is never the start of a run.
void BuildMissingValueRuns(const TDaneSondowania& s, MissingValueRuns& runs);

}  // namespace presentation
