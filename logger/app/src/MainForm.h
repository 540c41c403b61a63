/*
 * Declares the field logger's main window, which owns its MainMenu and lends it out by reference
 * through menu(). The menu buttons, a panel and the version label are public, so code outside the
 * form can reach them.
 */
#pragma once
// "VARDEX": the field logger's main window over app::MainMenu.
#include "app/MainMenu.h"

#include <QMainWindow>

class QLabel;
class QWidget;

namespace recording {
class TNavButton;
}

namespace app {

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(recording::ConeDbConnection& dm, QWidget* parent = nullptr);

    MainMenu& menu() { return menu_; }

    recording::TNavButton *LMDSpeedButton2, *LMDSpeedButton3, *LMDSpeedButton4, *LMDSpeedButton5,
        *LMDSpeedButton6, *SoilBtn, *CrossBtn, *SDataBtn, *PrManBtn;
    QWidget* Panel3 = nullptr;
    QLabel* LMDSimpleLabel2 = nullptr;  // the version text

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyCaptions();
    // Held by value, so the menu lives exactly as long as the form.
    MainMenu menu_;
    bool shown_ = false;
};

}  // namespace app
