// What the main window hands on: the page on the clipboard and on paper is built from the test, page
// and options of the moment, and every text of a page can be read (no two text boxes overlap).
#include "PlotraTestSupport.h"

#include "RecordingCanvas.h"

#include <drawing/Canvas.h>
#include <platform/LocalMessages.h>
#include <presentation/widgets/options/DutchOpt.h>
#include <presentation/widgets/view/SelectDissGraph.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>

using namespace plotra;
using plotra::testing::PlotraTest;

namespace {

// Pairs of texts of one paint whose boxes overlap, as "first | second".
QStringList overlappingTexts(const drawing::test::RecordingCanvas& canvas) {
    struct Box {
        QString text;
        QRectF rect;
    };
    std::vector<Box> boxes;
    for (const auto& p : canvas.of(drawing::test::Primitive::Text)) {
        if (p.text.trimmed().isEmpty()) continue;
        boxes.push_back({p.text, drawing::textBounds(p.font, p.align, p.points[0].x(), p.points[0].y(), p.text)});
    }
    QStringList out;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].rect.intersects(boxes[j].rect)) out << boxes[i].text + QStringLiteral(" | ") + boxes[j].text;
    // A solid line that runs through the middle of a text (not along its edge) strikes it out.
    for (const auto& p : canvas.of(drawing::test::Primitive::Line)) {
        if (p.pen.style != drawing::PenStyle::Solid || p.points.size() < 2) continue;
        const QPoint a = p.points[0], b = p.points[1];
        for (const Box& box : boxes) {
            const QRectF& r = box.rect;
            const bool across = a.y() == b.y() && a.y() > r.top() + r.height() / 4 &&
                                a.y() < r.bottom() - r.height() / 4 && std::max(a.x(), b.x()) > r.left() + 2 &&
                                std::min(a.x(), b.x()) < r.right() - 2;
            const bool down = a.x() == b.x() && a.x() > r.left() + r.width() / 4 &&
                              a.x() < r.right() - r.width() / 4 && std::max(a.y(), b.y()) > r.top() + 2 &&
                              std::min(a.y(), b.y()) < r.bottom() - 2;
            if (across || down) out << QStringLiteral("a line through ") + box.text;
        }
    }
    return out;
}

class PageOutput : public PlotraTest {
protected:
    void SetUp() override {
        PlotraTest::SetUp();
        // The channel choice is answered by the test: OK, or Cancel while `cancelChannels` is set.
        graphDialogs.stop();
        modal.setInterval(10);
        QObject::connect(&modal, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* d = qobject_cast<presentation::TGrafChannelDlg*>(w)) {
                if (cancelChannels)
                    d->reject();
                else
                    d->OKBtn->click();
            } else if (auto* dutch = qobject_cast<presentation::TDutchOpt*>(w)) {
                dutch->accept();  // the stored channels
            } else if (auto* diss = qobject_cast<presentation::TSelectDissGraph*>(w)) {
                diss->List()->setCurrentRow(0);
                diss->OkButton()->click();
            } else if (auto* other = qobject_cast<QDialog*>(w)) {
                other->accept();  // a reader's import settings as they stand
            }
        });
        modal.start();
    }
    // The page on the clipboard, as its SVG text.
    QString copiedPage() {
        QGuiApplication::clipboard()->clear();
        window->action("Copytoclipboard1")->trigger();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data ? QString::fromUtf8(data->data(QStringLiteral("image/svg+xml"))) : QString();
    }
    void openByMessage(const std::string& file) {
        platform::LocalMessage m;
        m.message = platform::kCopyDataMessage;
        m.payload = QByteArray::fromStdString(file);
        prompts.answers = {platform::Answer::No};  // "Save to file?", when the open test has changed
        ASSERT_TRUE(platform::postLocalMessage(QString::fromLatin1(kMainWindowClass), m));
        ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == file; }));
        prompts.answers.clear();
    }
    void scale(const QString& denominator) {
        window->cmbSkala->setEditText(denominator);
        emit window->cmbSkala->textActivated(denominator);
    }
    // The overlapping texts of the page on show, joined for the failure message.
    std::string overlapsOnShow() {
        drawing::test::RecordingCanvas canvas;
        window->PaintPage(canvas);
        return overlappingTexts(canvas).join(QStringLiteral("; ")).toStdString();
    }

    QTimer modal;
    bool cancelChannels = false;
};

}  // namespace

// The label file's character set reaches the text objects of the page the window paints: the title
// block's labels and values among them.
TEST_F(PageOutput, PageTextObjectsAreSetInTheLabelFilesCharacterSet) {
    create().show();
    openByMessage(fixture("T1.CPT"));
    state->TextCharset = 238;
    drawing::test::RecordingCanvas canvas;
    window->PaintPage(canvas);
    QStringList inTheSet;
    for (const auto& text : canvas.of(drawing::test::Primitive::Text))
        if (text.font.charset == 238) inTheSet << text.text;
    for (const char* label : {"Test no:", "Date:", "T1.CPT"})
        EXPECT_TRUE(inTheSet.contains(QString::fromLatin1(label))) << label << " in " << inTheSet.join('|').toStdString();
}

TEST_F(PageOutput, WhatIsCopiedIsTheTestPageAndScaleOfTheMoment) {
    struct Case {
        const char* what;
        std::function<void()> steps;
        QStringList shown;
        QStringList notShown;
    };
    const Case cases[] = {
        {"a test loaded over another with the channel choice cancelled",
         [this] {
             openByMessage(fixture("T1.CPT"));
             cancelChannels = true;
             openByMessage(fixture("T1.CPT", "T2.CPT"));
         },
         {QStringLiteral("T2.CPT")},
         {QStringLiteral("T1.CPT")}},
        {"the second page of a Dutch page at 1 : 40",
         [this] {
             openByMessage(fixture("T1.CPT"));
             scale(QStringLiteral("40"));
             window->action("mnDutchstandard")->trigger();
             window->action("btnNextPage")->trigger();
         },
         {QStringLiteral("2/2"), QStringLiteral("1 : 40"), QStringLiteral("T1.CPT")},
         {QStringLiteral("1/2")}},
        {"a dissipation page after a test from another program with the channel choice cancelled",
         [this] {
             writeFile("T3.Dpt",
                       "$\r\nsignature\r\n#\r\nD=5.00\r\nAD=1,U=100\r\nAD=10,U=200\r\nAD=100,U=250\r\n"
                       "AD=1000,U=260\r\n");
             cancelChannels = true;
             openByMessage(fixture("T1.CPT", "T3.CPT"));
             window->action("mnDissipationTest")->trigger();
         },
         {QStringLiteral("T3.CPT"), QStringLiteral("Test no:"), QStringLiteral("CPT1")},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        TPLOTRAF& w = create();
        w.show();
        c.steps();
        const QString page = copiedPage();
        ASSERT_FALSE(page.isEmpty());
        for (const QString& text : c.shown) EXPECT_TRUE(page.contains(text)) << text.toStdString();
        for (const QString& text : c.notShown) EXPECT_FALSE(page.contains(text)) << text.toStdString();
    }
}

TEST_F(PageOutput, NoTwoTextsOfAPageOverlap) {
    // T1 with its project, a GEF survey with a client and four graphs, and a test of one row.
    const std::string t1 = fixture("T1.CPT");
    QFile gefSource(QStringLiteral(PRESENTATION_FIXTURES "/gef/survey.GEF"));
    ASSERT_TRUE(gefSource.open(QIODevice::ReadOnly));
    writeFile("survey.GEF", gefSource.readAll());
    writeFile("T1.Dpt", "$\r\nsignature\r\n#\r\nD=5.00\r\nAD=1,U=100\r\nAD=10,U=200\r\nAD=100,U=250\r\n");
    writeFile("one.CPT",
              "$\r\nHA=1,HB=2,HC=VARDEX-2.00,HD=05.03.2026,HJ=P-17,ME=CPT9\r\nRN=,CA=1,CB=2\r\n#\r\n"
              "D=0.02,QC=1,FS=10,U=5\r\n");
    // A very short test with flags 2 cm apart, and a dissipation test.
    writeFile("short.CPT",
              "$\r\nHA=1,HB=2,HC=VARDEX-2.00,HD=05.03.2026,HJ=P-17,ME=CPT-2026-0001\r\nRN=,CA=1,CB=2\r\n#\r\n"
              "D=0.02,QC=1,FS=10,U=5,F=6\r\nD=0.04,QC=2,FS=11,U=6,F=15\r\nD=0.06,QC=2,FS=11,U=6,F=3\r\n#$\r\n");
    writeFile("short.Dpt", "$\r\nsignature\r\n#\r\nD=0.04\r\nAD=1,U=100\r\nAD=10,U=200\r\nAD=86400,U=50\r\n");
    TPLOTRAF& w = create();
    for (int g = 1; g <= 4; ++g)
        state->Settings.GraphChannelFlags[static_cast<std::size_t>(g)][static_cast<std::size_t>(g)] = 1;
    w.show();
    for (const std::string& file : {t1, path("survey.GEF"), path("one.CPT"), path("short.CPT")}) {
        SCOPED_TRACE(file);
        openByMessage(file);
        for (const QString& denominator : {QStringLiteral("200"), QStringLiteral("10")}) {
            scale(denominator);
            EXPECT_EQ(overlapsOnShow(), "") << "graph page at 1 : " << denominator.toStdString();
        }
        w.action("mnDutchstandard")->trigger();
        EXPECT_EQ(overlapsOnShow(), "") << "Dutch page";
        EXPECT_EQ(state->DissipationTests.Runs.empty(), file != t1 && file != path("short.CPT"));
        if (!state->DissipationTests.Runs.empty()) {
            w.action("mnDissipationTest")->trigger();
            EXPECT_EQ(overlapsOnShow(), "") << "dissipation page";
            // Each decade of the logarithmic time axis has its label.
            drawing::test::RecordingCanvas canvas;
            window->PaintPage(canvas);
            for (const char* decade : {"1", "10", "100", "1000", "10000", "86400"})
                EXPECT_TRUE(canvas.texts().contains(QLatin1String(decade))) << decade;
        }
        w.action("mnChannels")->trigger();
    }
}

TEST_F(PageOutput, TheTitleBlockShowsTheTestsProjectAndKeepsItsTextsInTheirCells) {
    TPLOTRAF& w = create();
    w.show();
    openByMessage(fixture("T1.CPT"));
    EXPECT_EQ(state->TitleData.Project, "P-17");
    state->TitleData.Date = "13 DEC 2026";
    state->TitleData.Client = std::string(48, 'W');
    w.action("mnChannels")->trigger();
    drawing::test::RecordingCanvas canvas;
    w.TitleList.Draw(canvas);
    const QStringList texts = canvas.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("P-17")));
    // Each text within the ruling of the block: the page's right margin and the cell edges.
    const drawing::TPageSetup& p = state->Options.Page;
    const int xr = p.PageWidth - p.RightMargin, e = xr - 300, x2 = e + 150;
    for (const auto& t : canvas.of(drawing::test::Primitive::Text)) {
        const QRectF b = drawing::textBounds(t.font, t.align, t.points[0].x(), t.points[0].y(), t.text);
        EXPECT_LE(b.right(), xr) << t.text.toStdString();
        if (t.text.startsWith(QStringLiteral("13 DEC"))) {
            EXPECT_GE(b.left(), e);
            EXPECT_LE(b.right(), x2);
            EXPECT_GE(t.font.height, 18);
        }
        if (t.text.startsWith(QLatin1Char('W'))) {
            EXPECT_LE(b.right(), e) << "client";
        }
    }
    EXPECT_EQ(overlappingTexts(canvas).join(QStringLiteral("; ")).toStdString(), "");
}

// A sample without a value (a GEF void, 9999 inside the program) is never printed as a number: not on
// the international graph page, the Dutch page (its inclination labels), the dissipation page or the
// title block.
TEST_F(PageOutput, AMissingValueIsPrintedAsNoNumberOnAnyPage) {
    std::string gef =
        "#GEFID= 1, 1, 0\r\n#COLUMN= 4\r\n#COLUMNINFO= 1, m, penetration length, 1\r\n"
        "#COLUMNINFO= 2, MPa, cone resistance, 2\r\n#COLUMNINFO= 3, MPa, friction resistance, 3\r\n"
        "#COLUMNINFO= 4, deg, inclination (resultant), 8\r\n#COLUMNVOID= 2, 9999\r\n#COLUMNVOID= 4, 9999\r\n"
        "#TESTID= V-1\r\n#MEASUREMENTVAR= 14, 9999, m, ground water level\r\n"
        "#CHILD= 1, _diss_1void.GEF, 2.00, m, penetration length, 2, dissipation test\r\n#EOH=\r\n";
    // 0.02 to 8 m; the inclination is void from 1 to 6 m, qc at 3 m.
    for (int i = 1; i <= 400; ++i) {
        const double depth = i * 0.02;
        const bool noInclination = depth >= 0.99 && depth <= 6.01;
        gef += QString::number(depth, 'f', 2).toStdString() + (i == 150 ? " 9999" : " 2.5") + " 0.02" +
               (noInclination ? " 9999" : " 1.5") + "\r\n";
    }
    writeFile("void.GEF", QByteArray::fromStdString(gef));
    writeFile("_diss_1void.GEF",
              "#GEFID= 1, 1, 0\r\n#REPORTCODE= GEF-DISS-Report, 1, 0, 0\r\n"
              "#PARENT= void.GEF, 2.00, m, penetration length\r\n#COLUMN= 2\r\n#COLUMNINFO= 1, s, time, 12\r\n"
              "#COLUMNINFO= 2, MPa, pore pressure u2, 6\r\n#COLUMNVOID= 2, 9999\r\n#EOH=\r\n"
              "1 0.20\r\n10 9999\r\n100 0.15\r\n");
    TPLOTRAF& w = create();
    for (int g = 1; g <= 3; ++g)
        state->Settings.GraphChannelFlags[static_cast<std::size_t>(g)][static_cast<std::size_t>(g == 3 ? 4 : g)] = 1;
    w.show();
    openByMessage(path("void.GEF"));
    ASSERT_EQ(state->CurrentSounding.Count, 400);
    ASSERT_EQ(state->CurrentSounding.channel(presentation::ChannelTilt)[100], presentation::kMissing);
    ASSERT_EQ(state->DissipationTests.Count(), 1);
    state->Options.VisibleWater = true;
    const auto numbersOnShow = [&] {
        drawing::test::RecordingCanvas canvas;
        window->PaintPage(canvas);
        QStringList shown;
        for (const QString& text : canvas.texts())
            if (text.contains(QStringLiteral("9999"))) shown << text;
        return shown.join(QStringLiteral("; ")).toStdString();
    };
    const struct {
        const char* page;
        const char* command;
    } pages[] = {
        {"international graph page", "mnChannels"},
        {"Dutch page", "mnDutchstandard"},
        {"dissipation page", "mnDissipationTest"},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        for (const QString& denominator : {QStringLiteral("100"), QStringLiteral("20")}) {
            scale(denominator);
            w.action(page.command)->trigger();
            EXPECT_EQ(numbersOnShow(), "") << "at 1 : " << denominator.toStdString();
        }
    }
    // The Dutch page still prints the inclination where it was measured.
    w.action("mnDutchstandard")->trigger();
    scale(QStringLiteral("100"));
    drawing::test::RecordingCanvas canvas;
    window->PaintPage(canvas);
    EXPECT_TRUE(canvas.texts().contains(QStringLiteral("1.5")));
}

