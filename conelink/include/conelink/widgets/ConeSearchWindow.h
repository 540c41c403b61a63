#pragma once
// The small "Scanning for cone" window shown while the COM ports are searched.
#include "conelink/ConeSearch.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace conelink {

class ConeSearchWindow : public QWidget, public ConeSearchPresenter {
public:
    explicit ConeSearchWindow(QWidget* centreOn = nullptr);

    void showSearch() override;
    void setSearchProgress(int position) override;
    void hideSearch() override;

    QLabel* label = nullptr;
    QProgressBar* pg1 = nullptr;

private:
    QWidget* centreOn_;
};

}  // namespace conelink
