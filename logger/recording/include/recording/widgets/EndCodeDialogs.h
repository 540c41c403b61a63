#pragma once
// "Test end description", "End codes description" and "Notes": thin windows over recording/EndCode.h.
#include "conelink/ConeSession.h"
#include "recording/Channels.h"
#include "recording/EndCode.h"
#include "recording/TestRecord.h"

#include <QDialog>

class QButtonGroup;
class QPlainTextEdit;
class QVBoxLayout;

namespace controls {
class TXStrGrid;
}  // namespace controls

namespace recording {

class TfrmTestEnd : public QDialog {
    Q_OBJECT
public:
    // `flags`: the end codes' descriptions (which "Edit descriptions" changes); OK stores the code in
    // `test`.
    TfrmTestEnd(FlagTable& flags, TestRecord& test, QWidget* parent = nullptr);
    int selectedItem() const;
    void selectItem(int item);
    void editDescriptions();  // "Edit descriptions"
    void accept() override;   // EndCode := item + 90

private:
    FlagTable& flags_;
    TestRecord& test_;
    void rebuild(int selected);
    QButtonGroup* group_;
    QVBoxLayout* items_;
};

class TfrmEndCodeEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEndCodeEdit(FlagTable& flags, QWidget* parent = nullptr);
    // Row 0 fixed; row k (1 to 10): column 0 "Code 9" + (k - 1), column 1 its description.
    controls::TXStrGrid* grid() { return grid_; }
    void accept() override;

private:
    FlagTable& flags_;
    controls::TXStrGrid* grid_;
};

class TNotesDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNotesDlg(const QString& testFileName, QWidget* parent = nullptr);
    QPlainTextEdit* memo() { return memo_; }
    void accept() override;  // "&Save and exit"

private:
    QString testFile_;
    QPlainTextEdit* memo_;
};

bool ShowTestEnd(FlagTable& flags, TestRecord& test, QWidget* parent = nullptr);
bool ShowEndCodeEditor(FlagTable& flags, QWidget* parent = nullptr);
// The notes of the link's test file; only when a test file is set.
void ShowNotes(const conelink::ConeSession& link, QWidget* parent = nullptr);

EndCodeTextArray currentEndCodeTexts(const FlagTable& flags);

}  // namespace recording
