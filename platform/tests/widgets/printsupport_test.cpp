// The printing module: loaded only when asked for, its printer writes what is painted on it, its print
// dialog offers what the window asks, its preview paints through the window, and a missing module is
// reported.
#include "platform/PrintSupport.h"
#include "platform/Prompter.h"

#include "WidgetTestApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <climits>
#include <tuple>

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

// A program maps Qt's printing and SVG libraries only once it loads the module.
TEST(PrintSupportModule, QtsPrintingIsMappedOnlyOnceTheModuleIsLoaded) {
    int exitCode = -1;
    const QString said = run(QStringLiteral(PRINT_PROBE), {}, &exitCode);
    EXPECT_EQ(exitCode, 0) << said.toStdString();
    EXPECT_EQ(said.trimmed(), QStringLiteral("printing before 0 after 1, svg before 0 after 1"));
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

    // Loaded for a window, the user is told why it cannot be.
    ScriptedPrompter scripted;
    setPrompter(&scripted);
    const bool loaded = module.loadOrTell();
    setPrompter(nullptr);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(scripted.shown.size(), 1u);
    EXPECT_EQ(scripted.shown[0].kind, MsgKind::Error);
    EXPECT_TRUE(scripted.shown[0].text.startsWith(QStringLiteral("The printing could not be loaded: ")) &&
                scripted.shown[0].text.contains(empty.path()))
        << scripted.shown[0].text.toStdString();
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

// What the user chose in the print dialog reaches the caller: the range (all pages as 0 to 0), collation
// and order; printing every page again drops the range and the order.
TEST_F(PrintSupportTest, ThePagesChosenInTheDialogAreHandedOnUntilEveryPageIsPrintedAgain) {
    const std::unique_ptr<QPagedPaintDevice> printer = printing().newPrinter();
    auto& q = static_cast<QPrinter&>(*printer);
    PrintSupport::PageChoice c = printing().pageChoice(*printer);
    EXPECT_EQ(std::tuple(c.from, c.to, c.lastPageFirst), std::tuple(0, 0, false));
    q.setPrintRange(QPrinter::PageRange);
    q.setFromTo(2, 3);
    q.setCollateCopies(false);
    q.setPageOrder(QPrinter::LastPageFirst);
    c = printing().pageChoice(*printer);
    EXPECT_EQ(std::tuple(c.from, c.to, c.collate, c.lastPageFirst), std::tuple(2, 3, false, true));
    printing().printAllPages(*printer);
    c = printing().pageChoice(*printer);
    EXPECT_EQ(std::tuple(c.from, c.to, c.collate, c.lastPageFirst), std::tuple(0, 0, false, false));
    EXPECT_EQ(q.printRange(), QPrinter::AllPages);
}

// A caller that writes its PDF files in colour has the dialog offer "Grayscale" for a printer only: with
// the PDF file chosen it is off and colour is chosen.
TEST_F(PrintSupportTest, ThePrintDialogOffersGreyForAPdfFileOnlyWhenTheCallerPrintsIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const bool greyPdf : {true, false}) {
        SCOPED_TRACE(greyPdf);
        const std::unique_ptr<QPagedPaintDevice> printer = printing().newPrinter();
        printing().printToPdf(*printer, dir.filePath(QStringLiteral("new.pdf")));
        static_cast<QPrinter&>(*printer).setColorMode(QPrinter::GrayScale);
        PrintSupport::DialogOptions options;
        options.greyPdf = greyPdf;
        const std::unique_ptr<QDialog> dialog = printing().newPrintDialog(*printer, options, nullptr);
        auto* grey = dialog->findChild<QAbstractButton*>(QStringLiteral("grayscale"));
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_TRUE(grey && printers);
        dialog->show();
        ASSERT_EQ(printers->currentIndex(), printers->count() - 1);
        EXPECT_EQ(grey->isEnabled(), greyPdf);
        dialog->accept();
        EXPECT_EQ(static_cast<QPrinter&>(*printer).colorMode(), greyPdf ? QPrinter::GrayScale : QPrinter::Color);
    }
}

// A caller that turns the paper itself has the printer's properties show the orientation without letting
// it be changed; the page size stays a choice.
TEST_F(PrintSupportTest, ThePrintersPropertiesOfferTheOrientationOnlyWhenTheCallerLeavesItToThem) {
    for (const bool orientation : {true, false}) {
        SCOPED_TRACE(orientation);
        const std::unique_ptr<QPagedPaintDevice> printer = printing().newPrinter();
        PrintSupport::DialogOptions options;
        options.orientation = orientation;
        const std::unique_ptr<QDialog> dialog = printing().newPrintDialog(*printer, options, nullptr);
        dialog->show();
        auto* properties = dialog->findChild<QAbstractButton*>(QStringLiteral("properties"));
        ASSERT_TRUE(properties);
        bool looked = false;
        QTimer::singleShot(0, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            auto* landscape = shown ? shown->findChild<QWidget*>(QStringLiteral("landscape")) : nullptr;
            auto* size = shown ? shown->findChild<QWidget*>(QStringLiteral("pageSizeCombo")) : nullptr;
            looked = landscape && size;
            if (looked) {
                EXPECT_EQ(landscape->isEnabledTo(shown), orientation);
                EXPECT_TRUE(size->isEnabledTo(shown));
            }
            if (shown && shown != dialog.get()) shown->close();
        });
        properties->click();
        EXPECT_TRUE(looked);
        dialog->reject();
    }
}

// A paged device that is not a printer (a PDF writer) has the sheet and resolution of its page layout.
TEST_F(PrintSupportTest, APdfWriterHasTheSheetOfItsPageLayout) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setResolution(300);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 6, 7, 8), QPageLayout::Millimeter));
    EXPECT_EQ(printing().resolution(writer), 300);
    const PrintSupport::Sheet mm = printing().sheet(writer, PrintSupport::Unit::Millimetre);
    EXPECT_EQ(mm.paper, QRectF(0, 0, 210, 297));
    EXPECT_EQ(mm.printable, QRectF(5, 6, 198, 283));
    const PrintSupport::Sheet px = printing().sheet(writer, PrintSupport::Unit::DevicePixel);
    EXPECT_EQ(px.paper, QRectF(writer.pageLayout().fullRectPixels(300)));
}

// A copy of a printer prints where it printed, on the same page, as often and as the user set it.
TEST_F(PrintSupportTest, ACopyOfAPrinterKeepsItsSettings) {
    const std::unique_ptr<QPagedPaintDevice> printer = printing().newPrinter(PrintSupport::Resolution::Screen);
    EXPECT_LT(printing().resolution(*printer), 1200);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("copy.pdf"));
    printing().printToPdf(*printer, pdf);
    printer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(7, 8, 9, 10), QPageLayout::Millimeter));
    printing().setCopyCount(*printer, 3);
    auto& q = static_cast<QPrinter&>(*printer);
    q.setCollateCopies(false);
    q.setColorMode(QPrinter::GrayScale);
    q.setDuplex(QPrinter::DuplexLongSide);
    q.setDocName(QStringLiteral("Sounding"));

    const std::unique_ptr<QPagedPaintDevice> copy = printing().copyPrinter(*printer);
    const auto& c = static_cast<const QPrinter&>(*copy);
    const PrintSupport::Target target = printing().target(*copy);
    EXPECT_TRUE(target.pdf);
    EXPECT_EQ(target.fileName, pdf);
    EXPECT_EQ(copy->pageLayout(), printer->pageLayout());
    EXPECT_EQ(printing().copyCount(*copy), 3);
    EXPECT_EQ(printing().makesCopies(*copy), c.supportsMultipleCopies());
    EXPECT_FALSE(c.collateCopies());
    EXPECT_EQ(c.colorMode(), QPrinter::GrayScale);
    EXPECT_EQ(c.duplex(), q.duplex());
    EXPECT_EQ(c.docName(), QStringLiteral("Sounding"));
}

// Where a printer prints is read and set back as it was; a printer asked to prefer a PDF file keeps the
// file it names.
TEST_F(PrintSupportTest, WhereAPrinterPrintsIsSetBackAsItWas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString named = dir.filePath(QStringLiteral("named.pdf"));
    const QString offered = dir.filePath(QStringLiteral("offered.pdf"));
    // Without an installed printer (as here) a printer prints to PDF only.
    const PrintSupport::Target targets[] = {{true, QString(), named}, {true, QString(), QString()}};
    for (const PrintSupport::Target& t : targets) {
        SCOPED_TRACE(t.fileName.toStdString());
        const std::unique_ptr<QPagedPaintDevice> printer = printing().newPrinter(PrintSupport::Resolution::Screen);
        printing().printToPdf(*printer, dir.filePath(QStringLiteral("other.pdf")));
        printing().setTarget(*printer, t);
        const PrintSupport::Target got = printing().target(*printer);
        EXPECT_EQ(got.pdf, t.pdf);
        EXPECT_EQ(got.fileName, t.fileName);
        printing().preferPdf(*printer, offered);
        EXPECT_TRUE(printing().target(*printer).pdf);
        EXPECT_EQ(printing().target(*printer).fileName, t.fileName.isEmpty() ? offered : t.fileName);
    }
    EXPECT_EQ(printing().printerNames(), QPrinterInfo::availablePrinterNames());
    EXPECT_FALSE(printing().isInstalled(QStringLiteral("No such printer")));
}

TEST_F(PrintSupportTest, TheSheetIsThePaperAndItsPrintableArea) {
    const std::unique_ptr<QPagedPaintDevice> printer = printing().newPrinter();
    printing().printToPdf(*printer, QStringLiteral("/dev/null"));
    printer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 6, 7, 8), QPageLayout::Millimeter));
    const PrintSupport::Sheet mm = printing().sheet(*printer, PrintSupport::Unit::Millimetre);
    EXPECT_EQ(mm.paper.toRect(), QRect(0, 0, 210, 297));
    EXPECT_EQ(mm.printable.toRect(), QRect(5, 6, 198, 283));
    const PrintSupport::Sheet px = printing().sheet(*printer, PrintSupport::Unit::DevicePixel);
    EXPECT_EQ(px.paper.toRect(), printer->pageLayout().fullRectPixels(1200));
    EXPECT_EQ(px.printable.toRect(), printer->pageLayout().paintRectPixels(1200));
}

// The SVG generator writes a document of the size, view box, resolution and title asked for once painting
// on it ends.
TEST_F(PrintSupportTest, TheSvgGeneratorWritesItsDocumentWhenPaintingEnds) {
    QByteArray svg;
    QBuffer buffer(&svg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    {
        const std::unique_ptr<QPaintDevice> generator =
            printing().newSvgGenerator(buffer, QSize(2100, 2970), 254, QStringLiteral("Page"));
        QPainter painter(generator.get());
        painter.fillRect(QRect(100, 100, 1000, 1000), Qt::blue);
    }
    const QString text = QString::fromUtf8(svg);
    for (const char* part : {"width=\"210mm\"", "height=\"297mm\"", "viewBox=\"0 0 2100 2970\"", "<title>Page</title>",
                             "fill=\"#0000ff\""})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part << "\n" << text.toStdString();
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
