#pragma once
// Drives a program that runs its own event loop (and the nested loops of its modal windows) through a
// list of steps: each step waits until its window is there, then acts on it by key presses. The steps
// run from one chain of single-shot timers, and the next poll is queued before a step acts, so a step
// that opens a modal window (and so blocks in that window's loop) does not stop the script.
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace pelmora::testing {

class ProgramScript {
public:
    struct Step {
        std::string what;
        std::function<QWidget*()> ready;  // the window to act on, or null while it is not there yet
        std::function<void(QWidget*)> act;
    };

    // Adds a step that acts on the active modal window of class W once `accept` says it is the one.
    template <class W>
    void onModal(
        std::string what, std::function<void(W&)> act, std::function<bool(W&)> accept = [](W&) { return true; }) {
        steps_.push_back({std::move(what),
                          [accept]() -> QWidget* {
                              auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
                              return w && w->isVisible() && accept(*w) ? w : nullptr;
                          },
                          [act](QWidget* w) { act(*static_cast<W*>(w)); }});
    }
    // Adds a step on the message box whose text holds `text`.
    void onBox(std::string what, const QString& text, std::function<void(QMessageBox&)> act) {
        onModal<QMessageBox>(std::move(what), std::move(act),
                             [text](QMessageBox& b) { return b.text().contains(text); });
    }
    // Adds a step that waits for any condition and then acts without a window.
    void when(std::string what, std::function<QWidget*()> ready, std::function<void(QWidget*)> act) {
        steps_.push_back({std::move(what), std::move(ready), std::move(act)});
    }

    // Starts polling; the program's event loop runs the steps.
    void start() {
        waited_.start();
        QTimer::singleShot(0, [this] { poll(); });
    }
    bool finished() const { return next_ == steps_.size(); }
    bool abandoned() const { return abandoned_; }
    // The step being waited for (empty when finished).
    std::string waitingFor() const { return finished() ? std::string() : steps_[next_].what; }

private:
    void poll() {
        if (abandoned_ || finished()) return;
        const Step& step = steps_[next_];
        if (QWidget* w = step.ready()) {
            ++next_;
            waited_.restart();
            QTimer::singleShot(10, [this] { poll(); });
            step.act(w);
            return;
        }
        if (waited_.elapsed() > kPatienceMs) {
            QWidget* modal = QApplication::activeModalWidget();
            auto* box = qobject_cast<QMessageBox*>(modal);
            ADD_FAILURE() << "waited in vain for: " << step.what << "; the modal window is "
                          << (modal ? modal->metaObject()->className() : "none")
                          << (box ? " saying " + box->text().toStdString() : std::string());
            abandon();
            return;
        }
        QTimer::singleShot(10, [this] { poll(); });
    }

    // Closes whatever is open, the modal windows first, so that the program ends and the test reports.
    void abandon() {
        abandoned_ = true;
        QTimer::singleShot(10, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            } else {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible()) w->close();
                QCoreApplication::quit();
                return;
            }
            abandon();
        });
    }

    static constexpr qint64 kPatienceMs = 10000;
    std::vector<Step> steps_;
    size_t next_ = 0;
    QElapsedTimer waited_;
    bool abandoned_ = false;
};

}  // namespace pelmora::testing
