// The printing module: loaded only when asked for, its printer writes what is painted on it, its print
// dialog offers what the window asks, its preview paints through the window, and a missing module is
// reported.
#include "platform/PrintSupport.h"

#include "WidgetTestApp.h"

#include <QDialog>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <climits>

#include <gtest/gtest.h>

namespace platform {
namespace {

QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    if (exitCode) *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

class PrintSupportTest : public testing::Test {
protected:
    void SetUp() override {
        test::widgetApp();
        QString error;
        ASSERT_TRUE(module.load(&error)) << error.toStdString();
    }
    const PrintSupport& printing() const { return module.support(); }

    PrintSupportModule module;
};

// A program maps Qt's printing library only once it loads the module.
TEST(PrintSupportModule, QtsPrintingIsMappedOnlyOnceTheModuleIsLoaded) {
    int exitCode = -1;
    const QString said = run(QStringLiteral(PRINT_PROBE), {}, &exitCode);
    EXPECT_EQ(exitCode, 0) << said.toStdString();
    EXPECT_EQ(said.trimmed(), QStringLiteral("before 0 after 1"));
}

TEST(PrintSupportModule, AFolderWithoutTheModuleIsReported) {
    test::widgetApp();
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    PrintSupportModule module(empty.path());
    QString error;
    EXPECT_FALSE(module.load(&error));
    EXPECT_TRUE(error.contains(empty.path())) << error.toStdString();
    EXPECT_FALSE(module.load(&error)) << "asked again, it is still missing";
}

// The printer is a high-resolution QPrinter; pointed at a PDF file it writes the pages painted on it.
TEST_F(PrintSupportTest, ThePrinterWritesThePagesPaintedOnItToAPdf) {
    const std::unique_ptr<QPagedPaintDevice> printer = printing().newPrinter();
    ASSERT_TRUE(dynamic_cast<QPrinter*>(printer.get()));
    EXPECT_EQ(printing().resolution(*printer), 1200);
    EXPECT_EQ(printer->logicalDpiX(), 1200);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));
    printing().printToPdf(*printer, pdf);
    {
        QPainter painter;
        ASSERT_TRUE(painter.begin(printer.get()));
        painter.drawText(QPointF(200, 400), QStringLiteral("First page"));
        ASSERT_TRUE(printer->newPage());
        painter.drawText(QPointF(200, 400), QStringLiteral("Second page"));
    }
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << info.toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("First page")) && text.contains(QStringLiteral("Second page")))
        << text.toStdString();
}

TEST_F(PrintSupportTest, ThePrintDialogOffersThePagesTheWindowAsksFor) {
    struct Case {
        const char* name;
        PrintSupport::DialogOptions options;
        int minPage, maxPage;
    };
    const Case cases[] = {
        {"no pages named", {}, 0, INT_MAX},
        {"its one page, all chosen", {1, 1, true}, 1, 1},
        {"pages 1 to 4", {1, 4, false}, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QPagedPaintDevice> printer = printing().newPrinter();
        const std::unique_ptr<QDialog> dialog = printing().newPrintDialog(*printer, c.options, nullptr);
        auto* d = qobject_cast<QPrintDialog*>(dialog.get());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->printer(), dynamic_cast<QPrinter*>(printer.get()));
        EXPECT_TRUE(d->testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_TRUE(d->testOption(QAbstractPrintDialog::PrintToFile));
        EXPECT_EQ(d->minPage(), c.minPage);
        EXPECT_EQ(d->maxPage(), c.maxPage);
        EXPECT_EQ(d->printRange(), QAbstractPrintDialog::AllPages);
        EXPECT_FALSE(printing().printsPageRange(*printer));
    }
    // What the dialog hands on when the user chose a range.
    const std::unique_ptr<QPagedPaintDevice> printer = printing().newPrinter();
    static_cast<QPrinter&>(*printer).setPrintRange(QPrinter::PageRange);
    EXPECT_TRUE(printing().printsPageRange(*printer));
}

// The preview paints its pages through the window's painting, on the preview's printer, each time it is
// updated; it shows them one at a time at the zoom asked for.
TEST_F(PrintSupportTest, ThePreviewPaintsThroughTheWindowEachTimeItIsUpdated) {
    const std::unique_ptr<QPagedPaintDevice> printer = printing().newPrinter();
    for (const double zoom : {0.38, 0.53}) {
        SCOPED_TRACE(zoom);
        QWidget window;
        int painted = 0;
        QPagedPaintDevice* paintedOn = nullptr;
        QWidget* preview = printing().newPreview(
            *printer,
            [&](QPagedPaintDevice& device) {
                ++painted;
                paintedOn = &device;
                QPainter(&device).drawText(QPointF(100, 100), QStringLiteral("Page"));
            },
            zoom, &window);
        auto* p = qobject_cast<QPrintPreviewWidget*>(preview);
        ASSERT_TRUE(p);
        EXPECT_EQ(preview->parentWidget(), &window);
        EXPECT_DOUBLE_EQ(p->zoomFactor(), zoom);
        EXPECT_EQ(p->viewMode(), QPrintPreviewWidget::SinglePageView);
        EXPECT_EQ(p->zoomMode(), QPrintPreviewWidget::CustomZoom);
        window.resize(400, 500);
        window.show();
        printing().updatePreview(*preview);
        const int first = painted;
        EXPECT_GE(first, 1);
        EXPECT_EQ(paintedOn, printer.get());
        printing().updatePreview(*preview);
        EXPECT_EQ(painted, first + 1);
        EXPECT_EQ(p->pageCount(), 1);
    }
}

}  // namespace
}  // namespace platform
