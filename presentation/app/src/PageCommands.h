#pragma once
// The commands that work on the page's layout and on what the user drew on it, beside the main
// window's own: page templates (File > "Load template…" and "Save template…"), the list of the series
// drawn on the page (Edit > "Edit object…"), the edit toolbar's buttons (icons with their names as
// tips) and the drawn object a right click on the page picks.
#include <QObject>
#include <QString>

class QFileDialog;

namespace drawing {
class TListaRysowana;
class TWspolrzedne;
}  // namespace drawing
namespace presentation {
struct PresentationState;
}

namespace plotra {

class TPLOTRAF;
struct MainState;

class PageCommands : public QObject {
    Q_OBJECT
public:
    // Adds the commands to the window's File and Edit menus and dresses its edit buttons.
    PageCommands(TPLOTRAF& window, presentation::PresentationState& st, MainState& ms);

    // The template commands through their file dialogs (in the user's template folder, with the
    // installation's beside it).
    void LoadTemplateClick();
    void SaveTemplateClick();
    // The series drawn on the page, to edit, delete and reorder.
    void ObjectListClick();

    // Takes a template's layout, shows its scale and rebuilds the page. False when it was not read
    // (the user has been told why).
    bool loadTemplate(const QString& fileName);
    // Writes the layout, with ".tem" added to a name without an extension. False (told) when the file
    // cannot be written.
    bool saveTemplate(QString fileName);

    // The drawn object at a page point: the user's texts and lines first (drawn over the series),
    // then the series. The object is selected in its list, which is returned; nullptr when none.
    drawing::TListaRysowana* pick(int x, int y, const drawing::TWspolrzedne& mapping);
    // The list of the last object picked (nullptr when none).
    drawing::TListaRysowana* picked() const { return picked_; }
    // The list the popup's Edit and Delete work on: the last object's list, else the user's.
    drawing::TListaRysowana& pickedList() const;

private:
    void dressEditButtons();
    void addCommands();
    void offerTemplateFolders(QFileDialog& dialog) const;

    TPLOTRAF& window_;
    presentation::PresentationState& st_;
    MainState& ms_;
    drawing::TListaRysowana* picked_ = nullptr;
};

}  // namespace plotra
