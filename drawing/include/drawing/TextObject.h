#pragma once
// TTekst: a text at an anchor point with its own font, alignment and rotation, measured for hit
// tests and dragging, written plainly or through the rich-text renderer (RichText.h).
#include "drawing/DrawingObject.h"

namespace drawing {

// A text object: a text at an anchor point with its own font, alignment and rotation.
class TTekst : public TObiektRysowany {
public:
    TTekst(int x, int y, const QString& text);

    uint16_t alignment = kAlignBottom;
    int32_t angle = 0;  // tenths of a degree, counter-clockwise
    int32_t x;
    int32_t y;
    TFontDesc font;  // face, colour, height, pitch and style
    QString text;
    int32_t pointSize = 0;
    bool richText = false;

    void SetAlignment(uint16_t flags) { alignment = flags; }
    void SetAngle(int degrees) { angle = degrees * 10; }
    int GetAngle() const { return angle / 10; }

    void Draw(TCanvas& canvas) override;
    void Layout(TCanvas& canvas) override;
    void Move(int dx, int dy) override;
    void SetAnchor(int ax, int ay) override;
    // Copies name, anchor, font, point size, alignment, angle and text.
    void Assign(const TObiektRysowany& source) override;

    bool hasPlainRecord() const override { return true; }
    void SaveToStream(RecordWriter& w) const override;
    void Wczytaj(RecordReader& r) override;
    void SaveTagged(RecordWriter& w) const override;
    void WczytajF(RecordReader& r) override;

private:
    void layoutWith(TCanvas& canvas);
    void writeText(RecordWriter& w) const;
    void readText(RecordReader& r);
    void writeFont(RecordWriter& w) const;
    void readFont(RecordReader& r);
};

}  // namespace drawing
