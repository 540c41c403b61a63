#pragma once
// TSledzForm, "Data monitoring": a small window that stays on top and shows the depth and the values
// of the first channel of graphs 1..5 under the monitoring line of the graph page.
#include <QWidget>
#include <array>

class QLabel;

namespace presentation {

class TSledzForm : public QWidget {
    Q_OBJECT
public:
    explicit TSledzForm(QWidget* parent = nullptr);

    void setDepthText(const QString& text);
    // Graph 1..5; other numbers are ignored.
    void setChannelText(int graph, const QString& text);
    // Beside the main window: 50 pixels in from its right edge, at its top, inside the screen's
    // available area.
    void placeBeside(const QWidget& mainWindow);

    QLabel* LabelGleb;
    std::array<QLabel*, 5> Labels{};  // Label1..Label5

protected:
    // The window grows with the values it shows: it stays inside the screen, so that none is cut.
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace presentation
