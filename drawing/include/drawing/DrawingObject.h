#pragma once
// TObiektRysowany: the base of every drawing object on a page. An object has a type code (which
// its records start with), a bounding rectangle in page units computed by Layout and used for hit
// tests and dragging, visible and selected flags, a name and a background mode for the canvas.
#include <QSet>
#include <QString>
#include <cstdint>
#include <memory>

#include "drawing/Types.h"

namespace drawing {

class BufferRecycler;

class TCanvas;
class RecordReader;
class RecordWriter;

// Type codes of the classes; records and list streams start with them.
enum TypeCode : uint8_t {
    kTPunkt = 0,
    kTLinia = 1,
    kTProstokat = 2,
    kTSkrzynka = 3,
    kTOsRzeczywistaX = 4,
    kTOsRzeczywistaY = 5,
    kTTekst = 6,
    kTLiniaLamana = 7,
    kTWielobok = 8,
    kTLiniaWykresu = 9,
    kTWykres = 11,
    kTElipsa = 12,
    kTSeriaDanych = 14,
    kTLiniaLamanaDanych = 15,
    kTWielobokDanych = 16,
    kTKrzywaDanych = 18,
    kTPowierzchniaDanych = 19,
};

// Names are short strings of at most 32 characters.
constexpr int kMaxNameLength = 32;

// A drawing object: the base of everything a page draws.
class TObiektRysowany {
public:
    virtual ~TObiektRysowany() = default;
    TObiektRysowany(const TObiektRysowany&) = delete;
    TObiektRysowany& operator=(const TObiektRysowany&) = delete;

    uint8_t Typ() const { return typ_; }

    TRect rect;  // bounding rectangle, page units
    bool visible = true;
    bool selected = false;
    int32_t bkMode = 0;  // > 0: the list sets the canvas's background mode to it around Draw

    const QString& Name() const { return name_; }
    void SetName(const QString& name);  // cut to 32 characters

    // Paints the object; the base draws the selection frame when selected (on screen only).
    virtual void Draw(TCanvas& canvas);
    // Computes the bounding rectangle; the base normalises it.
    virtual void Layout(TCanvas& canvas);
    virtual void Move(int dx, int dy);
    virtual void SetAnchor(int x, int y);
    // True when (x, y) lies in the bounding rectangle, left and top edges included, right and bottom
    // excluded.
    virtual bool HitTest(int x, int y) const;
    // Hands its large buffers to the recycler as the object is destroyed by its list.
    virtual void GiveBuffers(BufferRecycler&) {}
    // Copies the source's own properties; the base raises EPodst (a class without a copy).
    virtual void Assign(const TObiektRysowany& source);

    // Plain and tagged records; the base writes and reads nothing.
    virtual void SaveToStream(RecordWriter& w) const;
    virtual void Wczytaj(RecordReader& r);
    virtual void SaveTagged(RecordWriter& w) const;
    virtual void WczytajF(RecordReader& r);

    // True when the object's plain record is what a list stream carries for it.
    virtual bool hasPlainRecord() const { return false; }

    // Records a painting error on the canvas once per object and text: a page painted again, or
    // printed, does not report the same fault a second time.
    void reportPaintError(TCanvas& canvas, const QString& text);

protected:
    TObiektRysowany(uint8_t typ, const QString& defaultName);

    // Raises EPodst "<className>.Wczytaj: Zły typ obiektu" when the type byte is not this class's.
    void checkType(uint8_t stored, const QString& message) const;

private:
    uint8_t typ_;
    QString name_;
    QSet<QString> reportedErrors_;
};

using ObjectPtr = std::unique_ptr<TObiektRysowany>;

}  // namespace drawing
