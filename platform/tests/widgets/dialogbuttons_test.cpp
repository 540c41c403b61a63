/*
 * Checks okCancelRow, which builds a right-aligned row with OK and Cancel buttons for a dialog.
 * Cancel always rejects. With OkClick::Accepts, OK accepts the dialog; with LeftToDialog, OK only
 * emits clicked and the dialog decides what happens. OK is the default button, so Return in a
 * field presses it. The Dialog helper shows a dialog with one field and records each OK click and
 * the result it finishes with.
 */
#include "platform/DialogButtons.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "WidgetTestApp.h"

using namespace platform;

namespace {

// A shown dialog with one field above its OK/Cancel row; `okPresses` counts what the dialog itself
// connected to OK.
struct Dialog {
    explicit Dialog(OkClick click) : row(okCancelRow(&dialog, click)) {
        test::widgetApp();
        auto* layout = new QVBoxLayout(&dialog);
        field = new QLineEdit(&dialog);
        layout->addWidget(field);
        // The row is a layout nested into the dialog's own layout, which then owns it.
        layout->addLayout(row.Row);
        QObject::connect(row.Ok, &QPushButton::clicked, [this] { ++okPresses; });
        // result stays -1 unless the dialog emits finished, that is, unless it is accepted or
        // rejected.
        QObject::connect(&dialog, &QDialog::finished, [this](int r) { result = r; });
        dialog.show();
        // The dialog must be exposed before key clicks sent to its field can reach the default
        // button.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        field->setFocus();
    }
    QDialog dialog;
    OkCancelRow row;
    QLineEdit* field = nullptr;
    int okPresses = 0;
    int result = -1;  // not finished
};

TEST(DialogButtons, OkAcceptsOrIsLeftToTheDialogAndCancelRejects) {
    struct Case {
        const char* what;
        OkClick click;
        bool pressOk;  // else Cancel
        int result;
        int okPresses;
    };
    const Case cases[] = {
        {"OK accepts", OkClick::Accepts, true, QDialog::Accepted, 1},
        {"OK left to the dialog keeps it open", OkClick::LeftToDialog, true, -1, 1},
        {"Cancel rejects", OkClick::Accepts, false, QDialog::Rejected, 0},
        {"Cancel rejects a dialog that checks its fields", OkClick::LeftToDialog, false, QDialog::Rejected, 0},
    };
    for (const Case& c : cases) {
        Dialog d(c.click);
        (c.pressOk ? d.row.Ok : d.row.Cancel)->click();
        EXPECT_EQ(d.result, c.result) << c.what;
        EXPECT_EQ(d.okPresses, c.okPresses) << c.what;
        // A dialog that finished is hidden, so it is still visible only in the LeftToDialog case,
        // where OK did nothing itself.
        EXPECT_EQ(d.dialog.isVisible(), c.result == -1) << c.what;
    }
}

TEST(DialogButtons, EnterInAFieldPressesOk) {
    Dialog d(OkClick::Accepts);
    // Only OK is the default button, so Return goes to OK and not to Cancel.
    EXPECT_TRUE(d.row.Ok->isDefault());
    EXPECT_FALSE(d.row.Cancel->isDefault());
    QTest::keyClick(d.field, Qt::Key_Return);
    EXPECT_EQ(d.okPresses, 1);
    EXPECT_EQ(d.result, QDialog::Accepted);
}

TEST(DialogButtons, TheRowHoldsOkThenCancelRightAlignedWithTheCaptionsGiven) {
    test::widgetApp();
    QDialog dialog;
    const OkCancelRow row = okCancelRow(&dialog, OkClick::Accepts, QStringLiteral("&Save"), QStringLiteral("&Close"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(row.Row);
    EXPECT_EQ(row.Ok->text(), QStringLiteral("&Save"));
    EXPECT_EQ(row.Cancel->text(), QStringLiteral("&Close"));
    EXPECT_EQ(row.Ok->parent(), &dialog);
    ASSERT_EQ(row.Row->count(), 3);
    // The stretch comes first, so the buttons sit at the right edge.
    EXPECT_NE(row.Row->itemAt(0)->spacerItem(), nullptr);  // the stretch pushes the buttons right
    EXPECT_EQ(row.Row->itemAt(1)->widget(), row.Ok);
    EXPECT_EQ(row.Row->itemAt(2)->widget(), row.Cancel);
    const OkCancelRow plain = okCancelRow(&dialog, OkClick::Accepts);
    EXPECT_EQ(plain.Ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(plain.Cancel->text(), QStringLiteral("Cancel"));
    // This second row's layout is never added to any layout, so nothing else owns it and it is
    // deleted here.
    delete plain.Row;
}

}  // namespace
