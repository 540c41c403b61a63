#include "drawing/BufferRecycler.h"

#include <sanitizer/asan_interface.h>

#include <new>
#include <utility>

#include "drawing/DrawingObject.h"

namespace drawing {

namespace {

// Buffers of fewer points are left to the allocator; at most this many of each kind are kept.
constexpr std::size_t kSmallestKept = 1024;
constexpr std::size_t kMostKept = 32;
// Objects of one class kept at most: the objects of a large page.
constexpr std::size_t kMostObjectsKept = 4096;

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

BufferRecycler::~BufferRecycler() {
    for (ObjectMemory& m : objects_)
        for (void* memory : m.kept) {
            ASAN_UNPOISON_MEMORY_REGION(memory, m.size);
            ::operator delete(memory);
        }
}

BufferRecycler::ObjectMemory* BufferRecycler::memoryOf(const std::type_info& type) {
    for (ObjectMemory& m : objects_)
        if (m.type == &type) return &m;
    return nullptr;
}

void* BufferRecycler::TakeObject(const std::type_info& type, std::size_t size) {
    ObjectMemory* m = memoryOf(type);
    if (m == nullptr) {
        objects_.push_back(ObjectMemory{&type, size, {}});
        return nullptr;
    }
    if (m->kept.empty()) return nullptr;
    void* memory = m->kept.back();
    m->kept.pop_back();
    ASAN_UNPOISON_MEMORY_REGION(memory, m->size);
    return memory;
}

bool BufferRecycler::KeepObject(TObiektRysowany& object) {
    ObjectMemory* m = memoryOf(typeid(object));
    if (m == nullptr || m->kept.size() >= kMostObjectsKept) return false;
    m->kept.reserve(m->kept.size() + 1);
    // The whole object, whichever class it was made as.
    void* memory = dynamic_cast<void*>(&object);
    object.~TObiektRysowany();
    ASAN_POISON_MEMORY_REGION(memory, m->size);
    m->kept.push_back(memory);
    return true;
}

std::size_t BufferRecycler::KeptObjects() const {
    std::size_t n = 0;
    for (const ObjectMemory& m : objects_) n += m.kept.size();
    return n;
}

}  // namespace drawing
