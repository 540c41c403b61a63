#include "drawing/BufferRecycler.h"

#include <utility>

namespace drawing {

namespace {

// Buffers of fewer points are left to the allocator; at most this many of each kind are kept.
constexpr std::size_t kSmallestKept = 1024;
constexpr std::size_t kMostKept = 32;

template <class T>
void keep(std::vector<std::vector<T>>& store, std::vector<T>&& buffer) {
    if (buffer.capacity() < kSmallestKept || store.size() >= kMostKept) return;
    buffer.clear();
    store.push_back(std::move(buffer));
}

template <class T>
std::vector<T> take(std::vector<std::vector<T>>& store) {
    if (store.empty()) return {};
    std::vector<T> buffer = std::move(store.back());
    store.pop_back();
    return buffer;
}

}  // namespace

void BufferRecycler::Give(std::vector<QPoint>&& buffer) { keep(vertices_, std::move(buffer)); }
void BufferRecycler::Give(std::vector<TPunktWykresu>&& buffer) { keep(chartPoints_, std::move(buffer)); }
std::vector<QPoint> BufferRecycler::TakeVertices() { return take(vertices_); }
std::vector<TPunktWykresu> BufferRecycler::TakeChartPoints() { return take(chartPoints_); }

}  // namespace drawing
