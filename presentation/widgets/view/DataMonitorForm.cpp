/*
 * Shows a small tool window that stays on top, with a depth value and five graph values, each
 * beside its caption. Callers push texts in through setDepthText and setChannelText, and the
 * window pulls itself back onto the screen when placed or resized while visible.
 */
#include <presentation/widgets/view/DataMonitorForm.h>

#include <platform/ScreenPlacement.h>

#include <lang/PlotraStrings.h>
#include <lang/Text.h>

#include <QFormLayout>
#include <QLabel>

namespace presentation {

namespace {

QString form(int slot) { return lang::lng(lang::plotra::LfSLEDZ[slot]); }

// The language slot of the caption of graph 1..5's line.
constexpr std::array<int, 5> kChannelSlots = {1, 2, 3, 5, 6};

}  // namespace

TSledzForm::TSledzForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(form(0));
    auto* layout = new QFormLayout(this);
    LabelGleb = new QLabel;
    layout->addRow(form(4), LabelGleb);
    // Graph i+1 takes its caption from kChannelSlots[i], which skips slot 4, the depth row's
    // caption.
    for (std::size_t i = 0; i < Labels.size(); ++i) {
        Labels[i] = new QLabel;
        layout->addRow(form(kChannelSlots[i]), Labels[i]);
    }
    // A fixed-size constraint makes the window follow the size of its texts.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TSledzForm::setDepthText(const QString& text) { LabelGleb->setText(text); }

void TSledzForm::setChannelText(int graph, const QString& text) {
    // Graph numbers outside 1..Labels.size() are ignored.
    if (graph < 1 || graph > static_cast<int>(Labels.size())) return;
    Labels[static_cast<std::size_t>(graph - 1)]->setText(text);
}

void TSledzForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A hidden window is left where it is.
    if (isVisible()) platform::keepOnScreen(*this);
}

void TSledzForm::placeBeside(const QWidget& mainWindow) {
    const QRect main = mainWindow.frameGeometry();
    // Puts the window's right edge 50 pixels inside the main window's right edge, level with its
    // top.
    move(main.right() - 50 - frameGeometry().width(), main.top());
    // A main window reaching past the screen's edge must not take the values out of sight.
    platform::keepOnScreen(*this);
}

}  // namespace presentation
