#pragma once
// The large point buffers of the objects a drawable list destroys, kept for the objects built into it
// next: a page of many samples is rebuilt into memory it already has, instead of giving it back to
// the system and taking it again (page faults) at every build.
#include <QPoint>

#include <cstddef>
#include <vector>

namespace drawing {

// A data point of a chart line, in the values of its axes.
struct TPunktWykresu {
    float x;
    float y;
};

// The point buffers of destroyed objects, kept for the next objects of the list.
class BufferRecycler {
public:
    // Keeps the buffer's memory (its contents are dropped); small ones are not worth keeping.
    void Give(std::vector<QPoint>&& buffer);
    void Give(std::vector<TPunktWykresu>&& buffer);
    // An empty buffer, with the memory of one given back when there is one.
    std::vector<QPoint> TakeVertices();
    std::vector<TPunktWykresu> TakeChartPoints();

    std::size_t KeptBuffers() const { return vertices_.size() + chartPoints_.size(); }

private:
    std::vector<std::vector<QPoint>> vertices_;
    std::vector<std::vector<TPunktWykresu>> chartPoints_;
};

}  // namespace drawing
