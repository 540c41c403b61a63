/*
 * PageCommands, a QObject owned by the main window, adds the template and object-list commands to
 * its menus and gives the edit buttons their icons and tips when it is made. The template commands
 * run a file dialog and then loadTemplate or saveTemplate, which move the page settings and a few
 * look values between a file and the shared state. After a load the window shows the new scale,
 * resets the paging, rebuilds the page and updates the buttons. pick remembers the list of the
 * last object hit, and pickedList hands that list, or the user's list, to the popup's commands.
 */
#include "PageCommands.h"

#include "PlotraMainWindow.h"
#include "plotra/FileFilters.h"

#include <controls/ExtViewPage.h>
#include <drawing/DrawableList.h>
#include <drawing/dialogs/ObjectDialogs.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>
#include <platform/DeferredIcon.h>
#include <platform/Prompter.h>
#include <presentation/PresentationState.h>
#include <presentation/templates/PageTemplate.h>
#include <presentation/widgets/edit/DrawingDialogTexts.h>

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QUrl>

namespace T = lang::plotra;
using lang::lng;

namespace plotra {

namespace {

// One tool for each of the four edit buttons dressed below.
enum class EditTool { Select, Text, Polyline, Polygon };

// The edit buttons' pictures, drawn at 24 × 24 pixels.
QIcon editToolIcon(EditTool tool) {
    // Each icon is drawn on a transparent 24 by 24 pixmap with an antialiased black pen 1.5 wide.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    switch (tool) {
    case EditTool::Select: {
        // An arrow pointer.
        QPainterPath arrow;
        // The outline starts at the tip (6, 3) and is closed and filled white, so the pointer
        // shows on any background.
        arrow.moveTo(6, 3);
        arrow.lineTo(6, 20);
        arrow.lineTo(10, 16);
        arrow.lineTo(13, 22);
        arrow.lineTo(15.5, 21);
        arrow.lineTo(12.5, 15);
        arrow.lineTo(18, 15);
        arrow.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(arrow);
        break;
    }
    case EditTool::Text: {
        QFont f = p.font();
        f.setPixelSize(19);
        f.setBold(true);
        p.setFont(f);
        // The bold letter is centred in the whole 24 by 24 square.
        p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    case EditTool::Polyline: {
        // Four points make an open zigzag line; the polygon below uses four points too, but closed
        // and filled.
        const QPointF points[] = {{3, 19}, {9, 7}, {14, 16}, {21, 4}};
        p.drawPolyline(points, 4);
        break;
    }
    case EditTool::Polygon: {
        const QPointF points[] = {{4, 18}, {8, 5}, {20, 8}, {18, 20}};
        p.setBrush(QColor(0xE0, 0x40, 0x40));
        p.drawPolygon(points, 4);
        break;
    }
    }
    return QIcon(pixmap);
}

// The state's message texts are held as Cp1250 bytes and are turned into QString here.
QString text(const std::string& bytes) { return platform::fromCp1250(bytes); }

// What a template keeps of the page's look besides the settings.
presentation::TemplateGlobals templateGlobals(const presentation::PageLook& look) {
    presentation::TemplateGlobals g;
    g.PageScale = look.PageScale;
    g.ColumnLayout = look.ColumnLayout;
    // The enum goes into the template as a byte, and loadTemplate copies it back into the look.
    g.FlagViewMode = static_cast<uint8_t>(look.FlagViewMode);
    return g;
}

}  // namespace

PageCommands::PageCommands(TPLOTRAF& window, presentation::PresentationState& st, MainState& ms)
    : QObject(&window), window_(window), st_(st), ms_(ms) {
    dressEditButtons();
    addCommands();
}

void PageCommands::dressEditButtons() {
    struct Button {
        const char* name;
        EditTool tool;
        const char* caption;
    };
    // The names are those of the window's own actions, which are looked up with window_.action.
    static const Button kButtons[] = {{"btnNormal", EditTool::Select, "Select"},
                                      {"btnTekst", EditTool::Text, "Text"},
                                      {"btnLamana", EditTool::Polyline, "Polyline"},
                                      {"btnWielobok", EditTool::Polygon, "Polygon"}};
    for (const Button& b : kButtons) {
        QAction* a = window_.action(b.name);
        // Drawn when first shown: the edit bar is hidden unless the user shows it.
        a->setIcon(platform::deferredIcon([tool = b.tool] { return editToolIcon(tool); }));
        a->setText(QString::fromLatin1(b.caption));
        a->setToolTip(QString::fromLatin1(b.caption));
    }
}

void PageCommands::addCommands() {
    // Each command becomes a QAction owned by the window, named so it can be found by object name,
    // with its triggered signal tied to a member of this object.
    auto command = [this](const char* name, const QString& caption, void (PageCommands::*handler)()) {
        auto* a = new QAction(caption, &window_);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // A menu that cannot be found by name simply gets no commands.
    if (auto* file = window_.findChild<QMenu*>(QStringLiteral("mnFile"))) {
        QAction* quit = window_.action("mnQuit1");
        // Both commands go in before Quit, followed by a separator, so the menu ends Load, Save,
        // separator, Quit.
        file->insertAction(quit, command("mnLoadTemplate", QStringLiteral("Load template…"),
                                         &PageCommands::LoadTemplateClick));
        file->insertAction(quit, command("mnSaveTemplate", QStringLiteral("Save template…"),
                                         &PageCommands::SaveTemplateClick));
        file->insertSeparator(quit);
    }
    if (auto* edit = window_.findChild<QMenu*>(QStringLiteral("mnEdit")))
        edit->addAction(command("mnObjectList", lng(T::LfF_WybObiekt[0]) + QStringLiteral("…"),
                                &PageCommands::ObjectListClick));
}

// The user's templates (where they are saved) and the installation's, side by side.
void PageCommands::offerTemplateFolders(QFileDialog& dialog) const {
    // The user's template folder is always listed first; the installation's folder is added only
    // when it exists as a directory.
    QList<QUrl> folders{QUrl::fromLocalFile(QString::fromStdString(st_.userTemplateDir()))};
    if (QFileInfo(QString::fromStdString(st_.TemplateDir)).isDir())
        folders << QUrl::fromLocalFile(QString::fromStdString(st_.TemplateDir));
    dialog.setSidebarUrls(folders);
}

void PageCommands::LoadTemplateClick() {
    QFileDialog dialog(&window_, QString(), QString::fromStdString(st_.userTemplateDir()));
    dialog.setObjectName(QStringLiteral("OpenTemplateDlg"));
    // Qt's own dialog is used, and its sidebar takes the folders set above.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    offerTemplateFolders(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(fileDialogFilters(lng(T::LfMAIN[64])));
    // A cancelled dialog or an empty selection returns silently; only the first file chosen is
    // used.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    loadTemplate(dialog.selectedFiles().first());
}

void PageCommands::SaveTemplateClick() {
    QFileDialog dialog(&window_, QString(), QString::fromStdString(st_.userTemplateDir()));
    dialog.setObjectName(QStringLiteral("SaveTemplateDlg"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    offerTemplateFolders(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(fileDialogFilters(lng(T::LfMAIN[65])));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    saveTemplate(dialog.selectedFiles().first());
}

bool PageCommands::loadTemplate(const QString& fileName) {
    // The template globals start from the current look; LoadTemplate writes the page settings
    // straight into st_.Settings.
    presentation::TemplateGlobals g = templateGlobals(ms_.Look);
    switch (presentation::LoadTemplate(fileName.toStdString(), st_.Settings, g, st_.Texts.NotTemplateFile)) {
    case presentation::TemplateLoad::Loaded: break;
    case presentation::TemplateLoad::CannotOpen:
        // A file that cannot be opened is reported with the state's read-error prefix and suffix
        // around its name.
        platform::prompter().error(text(st_.Texts.ReadErrorPrefix) + fileName + text(st_.Texts.ReadErrorSuffix));
        return false;
    case presentation::TemplateLoad::NotTemplate: return false;  // the load has said so
    }
    // Only after a successful load are the template's values copied into the look.
    ms_.Look.PageScale = g.PageScale;
    ms_.Look.ColumnLayout = g.ColumnLayout;
    ms_.Look.FlagViewMode = g.FlagViewMode;
    window_.showScaleInCombo();
    // The page window is reset before the rebuild, so the new layout is built from the first
    // window.
    window_.pageBuilder().resetPageWindow();
    window_.RebuildPage();
    window_.UpdatePageButtons();
    return true;
}

bool PageCommands::saveTemplate(QString fileName) {
    // Only the file name part is checked for a dot: "/home/u/v1.0/plan" becomes "plan.tem", while
    // "plan.txt" is kept as it is.
    if (!QFileInfo(fileName).fileName().contains(QLatin1Char('.'))) fileName += QStringLiteral(".tem");
    if (presentation::SaveTemplate(fileName.toStdString(), st_.Settings, templateGlobals(ms_.Look))) return true;
    platform::prompter().error(text(st_.Texts.ReadErrorPrefix) + fileName + QStringLiteral(" cannot be written"));
    return false;
}

void PageCommands::ObjectListClick() {
    // The view is repainted once the dialog closes, whatever was done in it.
    drawing::ShowObjectListDialog(*st_.SeriesObjects, drawing::kEditObjects, 10,
                                  presentation::objectDialogTextsFromLanguage(), &window_);
    window_.ViewPage1->viewport()->update();
}

drawing::TListaRysowana* PageCommands::pick(int x, int y, const drawing::TWspolrzedne& mapping) {
    // picked_ is cleared first, so a miss also forgets the previous pick.
    picked_ = nullptr;
    // User objects are tried before the series. Each list gets the mapping just before its own hit
    // test, so the series list is mapped only when the user objects miss. A negative hit means
    // nothing is there; the first hit is selected and ends the search.
    for (drawing::TListaRysowana* list : {st_.UserObjects.get(), st_.SeriesObjects.get()}) {
        list->SetMapping(mapping);
        const int hit = list->HitTest(x, y);
        if (hit < 0) continue;
        list->SelectItem(hit);
        picked_ = list;
        break;
    }
    return picked_;
}

// When no object has been picked, the user's own objects are used.
drawing::TListaRysowana& PageCommands::pickedList() const { return picked_ ? *picked_ : *st_.UserObjects; }

}  // namespace plotra
