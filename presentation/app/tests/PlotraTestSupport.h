#pragma once
// The presentation program's window tests: a private program folder (with the test file and the
// settings), the English texts, a scripted prompter, and names of their own for the program messages.
#include "PlotraMainWindow.h"

#include <presentation/widgets/options/GraphChannelsDlg.h>

#include <drawing/TextObject.h>
#include <lang/PlotraStrings.h>
#include <platform/Clock.h>
#include <platform/Prompter.h>
#include <presentation/PresentationState.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace plotra::testing {

inline const presentation::PresentationTexts& englishTexts() {
    static const presentation::PresentationTexts texts = [] {
        presentation::PresentationTexts t;
        presentation::fillTextsFromLanguage(t);
        return t;
    }();
    return texts;
}

// Answers the next file dialog as a user does: the file type whose filter `type` picks, the full name
// typed into the name field, then OK once the field still holds it (the dialog reads its folder in the
// background and may change the field meanwhile). A dialog still open after five seconds is closed and
// the test fails.
inline bool answerFileDialog(const std::function<void()>& command, const std::function<bool(int, const QString&)>& type,
                      const QString& name) {
    bool answered = false;
    QElapsedTimer started;
    started.start();
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || answered) return;
        if (started.elapsed() > 5000) {
            dialog->reject();
            return;
        }
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!field) return;
        if (field->text() != name) {
            const QStringList filters = dialog->nameFilters();
            for (int i = 0; i < filters.size(); ++i)
                if (type(i + 1, filters[i])) dialog->selectNameFilter(filters[i]);
            field->setText(name);
            return;
        }
        answered = true;
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    answer.start();
    command();
    return answered;
}

// Runs `command` and hands the first modal dialog of class D it opens to `act`; false when none opened.
template <class D>
bool whenShown(const std::function<void()>& command, const std::function<void(D&)>& act) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget()); d && !seen) {
            seen = true;
            act(*d);
        }
    });
    poll.start();
    command();
    return seen;
}

// A program that the test runs to read a printed file back; its standard output (empty when it failed).
inline QString runTool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PlotraTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int run = 0;
        qputenv("TERRAVA_IPC_SCOPE", QByteArray("plotra") + QByteArray::number(QCoreApplication::applicationPid()) +
                                         "-" + QByteArray::number(++run));
        ASSERT_TRUE(dir.isValid());
        programDir = dir.path().toStdString() + "/";
        state = std::make_unique<presentation::PresentationState>(programDir, englishTexts());
        state->ConfigDir = programDir + "config/";
        platform::setPrompter(&prompts);
        // The channel choice that every interactive load shows is answered with OK: the stored channels.
        graphDialogs.setInterval(10);
        QObject::connect(&graphDialogs, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<presentation::TGrafChannelDlg*>(QApplication::activeModalWidget())) {
                ++channelChoices;
                d->OKBtn->click();
            }
        });
        graphDialogs.start();
    }
    void TearDown() override {
        window.reset();
        platform::setPrompter(nullptr);
        qunsetenv("TERRAVA_IPC_SCOPE");
    }

    std::string path(const std::string& name) const { return programDir + name; }
    // A copy of a fixture of this program's tests in the program folder.
    std::string fixture(const char* name, const std::string& as = {}) {
        const std::string target = path(as.empty() ? name : as);
        QFile::remove(QString::fromStdString(target));
        EXPECT_TRUE(
            QFile::copy(QStringLiteral(PLOTRA_FIXTURES "/") + QLatin1String(name), QString::fromStdString(target)));
        QFile(QString::fromStdString(target)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    void writeFile(const std::string& name, const QByteArray& bytes) {
        QFile f(QString::fromStdString(path(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    TPLOTRAF& create(const QStringList& arguments = {}) {
        window = std::make_unique<TPLOTRAF>(*state, mainState, arguments);
        // The stored channel choice: cone resistance in graph 1, sleeve friction in graph 2.
        state->Settings.GraphChannelFlags[1][1] = 1;
        state->Settings.GraphChannelFlags[2][2] = 1;
        return *window;
    }
    // A text placed on the page of the open test: the page has changed since the test was opened.
    void changeThePage() {
        state->UserObjects->Add(std::make_unique<drawing::TTekst>(500, 500, QStringLiteral("Casing")));
    }
    // Runs the event loop until `done` holds or five seconds have passed.
    bool waitFor(const std::function<bool()>& done) { return platform::waitUntil(done, 5000); }

    QTemporaryDir dir;
    std::string programDir;
    std::unique_ptr<presentation::PresentationState> state;
    MainState mainState;
    platform::ScriptedPrompter prompts;
    std::unique_ptr<TPLOTRAF> window;
    QTimer graphDialogs;
    int channelChoices = 0;
};

}  // namespace plotra::testing
