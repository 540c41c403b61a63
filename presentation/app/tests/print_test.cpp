// The print command on a machine without a printer, through the real printer setup and copies box, with
// the scripted prompter: what goes into the PDF file is what the user chose, a file is written whole or
// not at all (and the user is told why), and what the user agreed to holds for the one print and the one
// test it was given for. Every PDF is read back.
#include "PlotraTestSupport.h"

#include "FileSizeLimit.h"

#include <platform/AtomicFile.h>
#include <platform/LocalMessages.h>
#include <presentation/widgets/print/FormPrnCopies.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QSpinBox>

#include <algorithm>
#include <optional>

using namespace plotra;
using plotra::testing::PlotraTest;
using plotra::testing::runTool;

namespace {

// One window a command opens and how it is answered.
struct Step {
    enum Window { Setup, Overwrite, Copies };
    Window window;
    bool ok = true;
    QString file = {};  // the setup: the PDF file typed in
    int from = 0;      // the setup: "Pages from" `from` to `to`
    int to = 0;
    int copies = 0;    // the setup or the copies box: the copies set
    bool collate = true;   // the setup: copies collated
    bool reverse = false;  // the setup: last page first
    std::function<void()> seen = {};  // runs when the window shows
};

class PrintCommand : public PlotraTest {
protected:
    // Opens `file` as a second program's message does.
    void openByMessage(const std::string& file) {
        platform::LocalMessage m;
        m.message = platform::kCopyDataMessage;
        m.payload = QByteArray::fromStdString(file);
        ASSERT_TRUE(platform::postLocalMessage(QString::fromLatin1(kMainWindowClass), m));
        ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == file && mainState.PageBuilt; }));
    }
    // T1.CPT open at 1 : 40, two pages.
    TPLOTRAF& openTwoPages() {
        TPLOTRAF& w = create();
        w.show();
        openByMessage(fixture("T1.CPT"));
        w.cmbSkala->setEditText(QStringLiteral("40"));
        emit w.cmbSkala->textActivated(QStringLiteral("40"));
        EXPECT_EQ(w.statusText(1), QStringLiteral("Page 1/2"));
        return w;
    }
    QString file(const char* name) const { return QString::fromStdString(path(name)); }

    // Runs `command` and answers the windows it opens with `steps`, in order; the windows seen, as
    // "setup", "overwrite" and "copies". What each setup offered as its file is kept in `offered`, the
    // copies box's first value in `copiesOffered`, whether the setup let "Grayscale" be chosen in `grey`.
    QStringList answer(const char* command, const std::vector<Step>& steps) {
        QStringList seen;
        std::size_t next = 0;
        std::vector<QPointer<QWidget>> handled;  // a setup is in front again after its question
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() ||
                std::any_of(handled.begin(), handled.end(), [modal](const QPointer<QWidget>& w) { return w == modal; }))
                return;
            Step::Window kind;
            if (qobject_cast<QPrintDialog*>(modal))
                kind = Step::Setup;
            else if (qobject_cast<QMessageBox*>(modal))
                kind = Step::Overwrite;
            else if (qobject_cast<presentation::TFormPrnCopies*>(modal))
                kind = Step::Copies;
            else
                return;
            handled.emplace_back(modal);
            seen << QStringList{"setup", "overwrite", "copies"}[kind];
            if (next == steps.size() || steps[next].window != kind) {
                ADD_FAILURE() << "unexpected " << seen.last().toStdString() << " after " << next << " steps";
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
                // A setup whose question was not expected is given up with it.
                QWidget* parent = kind == Step::Overwrite ? modal->parentWidget() : nullptr;
                if (auto* over = parent ? qobject_cast<QDialog*>(parent->window()) : nullptr)
                    QMetaObject::invokeMethod(over, "reject", Qt::QueuedConnection);
                return;
            }
            const Step& s = steps[next++];
            if (s.seen) s.seen();
            if (auto* setup = qobject_cast<QPrintDialog*>(modal)) {
                auto* name = setup->findChild<QLineEdit*>(QStringLiteral("filename"));
                auto* printers = setup->findChild<QComboBox*>(QStringLiteral("printers"));
                auto* greyMode = setup->findChild<QAbstractButton*>(QStringLiteral("grayscale"));
                ASSERT_TRUE(name && printers && greyMode);
                EXPECT_EQ(printers->currentIndex(), printers->count() - 1) << "PDF is offered first";
                offered << name->text();
                grey << greyMode->isEnabled();
                if (!s.file.isEmpty()) name->setText(s.file);
                if (s.from > 0) {
                    setup->findChild<QAbstractButton*>(QStringLiteral("printRange"))->setChecked(true);
                    setup->findChild<QSpinBox*>(QStringLiteral("from"))->setValue(s.from);
                    setup->findChild<QSpinBox*>(QStringLiteral("to"))->setValue(s.to);
                }
                if (s.copies > 0) setup->findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(s.copies);
                setup->findChild<QAbstractButton*>(QStringLiteral("collate"))->setChecked(s.collate);
                setup->findChild<QAbstractButton*>(QStringLiteral("reverse"))->setChecked(s.reverse);
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // The setup's own question about a file that is there.
                QAbstractButton* button = box->button(s.ok ? QMessageBox::Yes : QMessageBox::No);
                ASSERT_TRUE(button) << box->text().toStdString();
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
                return;
            } else if (auto* copies = qobject_cast<presentation::TFormPrnCopies*>(modal)) {
                copiesOffered << copies->Copies()->value();
                if (s.copies > 0) copies->Copies()->setValue(s.copies);
            }
            QPointer<QAbstractButton> button;
            if (auto* setup = qobject_cast<QPrintDialog*>(modal); setup && s.ok) {
                // Its Print button: the setup checks the file (and asks about one that is there) first.
                auto* buttons = setup->findChild<QDialogButtonBox*>();
                ASSERT_TRUE(buttons);
                for (QAbstractButton* b : buttons->buttons())
                    if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) button = b;
                ASSERT_TRUE(button);
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
                return;
            }
            QMetaObject::invokeMethod(modal, s.ok ? "accept" : "reject", Qt::QueuedConnection);
        });
        poll.start();
        window->action(command)->trigger();
        poll.stop();
        EXPECT_EQ(next, steps.size()) << "windows answered";
        return seen;
    }
    QByteArray bytes(const QString& name) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeBytes(const QString& name, const QByteArray& content) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size());
    }
    // The page counters of the PDF's pages, in order ("1/2", "2/2"): the pages it holds as printed.
    static QStringList printedPages(const QString& pdf) {
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n")).match(runTool(QStringLiteral("pdfinfo"), {pdf}));
        QStringList counters;
        if (!pages.hasMatch()) return {QStringLiteral("unreadable")};
        for (int page = 1; page <= pages.captured(1).toInt(); ++page) {
            const QString n = QString::number(page);
            const QString text = runTool(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
            const QRegularExpressionMatch counter = QRegularExpression(QStringLiteral("\\b(\\d)/2\\b")).match(text);
            counters << (text.contains(QStringLiteral("T1.CPT")) && counter.hasMatch() ? counter.captured(0)
                                                                                      : QStringLiteral("?"));
        }
        return counters;
    }
    // The files of the program folder beside the test, hidden ones too.
    QStringList folderFiles() const {
        QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        files.removeAll(QStringLiteral("T1.CPT"));
        return files;
    }

    QStringList offered;
    QList<bool> grey;
    QList<int> copiesOffered;
};

}  // namespace

// A PDF that cannot be written whole (the file size limit makes the write fail as a full disk does)
// leaves the file it was to replace as it was and no piece of itself; one box names the file and the
// reason, and the setup is offered again: the next file, with room, gets both pages, whole.
TEST_F(PrintCommand, APdfThatCannotBeWrittenIsToldKeepsTheOldFileAndTheNextPrintWorks) {
    openTwoPages();
    const QString old = file("old.pdf"), next = file("c2.pdf");
    const QByteArray earlier("an earlier print");
    writeBytes(old, earlier);
    std::optional<platform::test::FileSizeLimit> full(std::in_place, 1024);
    const QStringList seen = answer("mnPrint1", {{.window = Step::Setup, .file = old},
                                                 {.window = Step::Overwrite},
                                                 {.window = Step::Copies},
                                                 {.window = Step::Setup, .file = next, .seen = [&] { full.reset(); }}});
    full.reset();
    EXPECT_EQ(seen, (QStringList{"setup", "overwrite", "copies", "setup"}));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(prompts.shown[0].text.startsWith(QStringLiteral("The file %1 could not be written: ").arg(old)))
        << prompts.shown[0].text.toStdString();
    EXPECT_TRUE(prompts.shown[0].text.contains(platform::errnoText(EFBIG))) << prompts.shown[0].text.toStdString();
    EXPECT_EQ(bytes(old), earlier);
    EXPECT_EQ(printedPages(next), (QStringList{"1/2", "2/2"}));
    EXPECT_EQ(folderFiles(), (QStringList{"c2.pdf", "old.pdf"}));
    // The page the user was on shows again.
    EXPECT_EQ(window->statusText(1), QStringLiteral("Page 1/2"));
}

// The pages, copies and order of the setup are what the PDF holds; they hold for the print they were
// chosen for, and the next print has every page once. The copies box starts at the setup's copies. A
// PDF file is written in colour: its setup does not offer grey.
TEST_F(PrintCommand, ThePagesCopiesAndOrderOfTheSetupAreWhatThePdfHolds) {
    openTwoPages();
    const QString pdf = file("pages.pdf");
    struct Case {
        const char* name;
        const char* command;
        std::vector<Step> steps;
        QList<int> copiesOffered;
        QStringList pages;
    };
    const Case cases[] = {
        {"page 2 of 2, two copies",
         "mnPrint1",
         {{.window = Step::Setup, .file = pdf, .from = 2, .to = 2, .copies = 2}, {.window = Step::Copies}},
         {2},
         {"2/2", "2/2"}},
        {"the next print", "mnPrint1", {{.window = Step::Copies}}, {1}, {"1/2", "2/2"}},
        {"last page first, two copies each in a row, from the printer setup of the menu",
         "mnPrintSetup1",
         {{.window = Step::Setup, .copies = 2, .collate = false, .reverse = true}, {.window = Step::Overwrite}},
         {},
         {}},
        {"its print", "mnPrint1", {{.window = Step::Copies}}, {2}, {"2/2", "2/2", "1/2", "1/2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        copiesOffered.clear();
        prompts.shown.clear();
        prompts.answers = {platform::Answer::Yes};  // replacing the PDF of the print before
        answer(c.command, c.steps);
        EXPECT_EQ(copiesOffered, c.copiesOffered);
        if (c.pages.isEmpty()) continue;
        EXPECT_EQ(printedPages(pdf), c.pages);
        EXPECT_EQ(window->statusText(1), QStringLiteral("Page 1/2"));
    }
    EXPECT_EQ(grey, (QList<bool>{false, false}));
}

// A "Yes" to replacing a file holds for the print it was given for: when that print is given up, the next
// print asks again before it replaces the file (No keeps it).
TEST_F(PrintCommand, AnAgreementToReplaceHoldsForItsOnePrint) {
    openTwoPages();
    const QString pdf = file("T1.pdf");
    writeBytes(pdf, "an earlier print");
    EXPECT_EQ(answer("mnPrint1", {{.window = Step::Setup}, {.window = Step::Overwrite},
                                  {.window = Step::Copies, .ok = false}}),
              (QStringList{"setup", "overwrite", "copies"}));
    EXPECT_EQ(offered, QStringList{pdf});
    writeBytes(pdf, "changed meanwhile");
    prompts.answers = {platform::Answer::No};
    EXPECT_EQ(answer("mnPrint1", {{.window = Step::Copies}}), QStringList{"copies"});
    EXPECT_EQ(prompts.shownTexts(), QStringList{QStringLiteral("The file %1 is there already. Replace it?").arg(pdf)});
    EXPECT_EQ(bytes(pdf), QByteArray("changed meanwhile"));
}

// Without a test there is no page to print: File > Print is off (no window opens and no PDF is written)
// until a test is shown, and off again once it is closed.
TEST_F(PrintCommand, PrintIsOffWhileNoTestIsShown) {
    TPLOTRAF& w = create();
    w.show();
    const auto pdfs = [this] { return QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); };
    EXPECT_FALSE(w.action("mnPrint1")->isEnabled());
    EXPECT_TRUE(answer("mnPrint1", {}).isEmpty());
    openByMessage(fixture("T1.CPT"));
    EXPECT_TRUE(w.action("mnPrint1")->isEnabled());
    EXPECT_TRUE(w.action("DrukujBtn")->isVisible());
    w.action("mnClose")->trigger();
    EXPECT_TRUE(state->CurrentFileName.empty());
    EXPECT_FALSE(w.action("mnPrint1")->isEnabled());
    EXPECT_FALSE(w.action("DrukujBtn")->isEnabled());
    EXPECT_TRUE(answer("mnPrint1", {}).isEmpty());
    EXPECT_TRUE(pdfs().isEmpty()) << pdfs().join(' ').toStdString();
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join('|').toStdString();
}

// After another test is opened, Print offers that test's PDF file in the setup, and the first test's file
// stays as it was; the printer setup of the menu offers it too.
TEST_F(PrintCommand, PrintOffersThePdfOfTheTestOnShow) {
    openTwoPages();
    const QString first = file("T1.pdf");
    answer("mnPrint1", {{.window = Step::Setup}, {.window = Step::Copies}});
    ASSERT_EQ(printedPages(first), (QStringList{"1/2", "2/2"}));
    const QByteArray printed = bytes(first);

    ASSERT_TRUE(QFile::copy(QString::fromStdString(path("T1.CPT")), file("other.CPT")));
    openByMessage(path("other.CPT"));
    EXPECT_EQ(answer("mnPrintSetup1", {{.window = Step::Setup, .ok = false}}), QStringList{"setup"});
    EXPECT_EQ(answer("mnPrint1", {{.window = Step::Setup}, {.window = Step::Copies}}), (QStringList{"setup", "copies"}));
    EXPECT_EQ(offered, (QStringList{first, file("other.pdf"), file("other.pdf")}));
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join('|').toStdString();
    EXPECT_EQ(bytes(first), printed);
    const QString text = runTool(QStringLiteral("pdftotext"), {file("other.pdf"), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("other.CPT"))) << text.toStdString();
}
