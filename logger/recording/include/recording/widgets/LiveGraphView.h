#pragma once
// Shows the live graphs' picture; tells the recording window when its size changes.
#include <QWidget>

#include <functional>

namespace recording {

class LiveGraph;

class LiveGraphView : public QWidget {
    Q_OBJECT
public:
    explicit LiveGraphView(LiveGraph& graph, QWidget* parent = nullptr);

    // Called with the new size; the recording window resizes the picture, lays out and redraws.
    std::function<void(int width, int height)> onResized;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    LiveGraph& graph_;
};

}  // namespace recording
