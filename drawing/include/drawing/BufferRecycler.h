#pragma once
// The large point buffers of the objects a drawable list destroys, kept for the objects built into it
// next: a page of many samples is rebuilt into memory it already has, instead of giving it back to
// the system and taking it again (page faults) at every build. The memory of the objects themselves
// is kept the same way, by class, for the objects of the same class built next.
#include <QPoint>

#include <cstddef>
#include <memory>
#include <new>
#include <typeinfo>
#include <utility>
#include <vector>

namespace drawing {

// A data point of a chart line, in the values of its axes.
struct TPunktWykresu {
    float x;
    float y;
};

class TObiektRysowany;

// The point buffers and the memory of destroyed objects, kept for the next objects of the list.
class BufferRecycler {
public:
    BufferRecycler() = default;
    BufferRecycler(const BufferRecycler&) = delete;
    BufferRecycler& operator=(const BufferRecycler&) = delete;
    ~BufferRecycler();

    // Keeps the buffer's memory (its contents are dropped); small ones are not worth keeping.
    void Give(std::vector<QPoint>&& buffer);
    void Give(std::vector<TPunktWykresu>&& buffer);
    // An empty buffer, with the memory of one given back when there is one.
    std::vector<QPoint> TakeVertices();
    std::vector<TPunktWykresu> TakeChartPoints();

    std::size_t KeptBuffers() const { return vertices_.size() + chartPoints_.size(); }

    // The memory of a destroyed object of the class, of `size` bytes, for a new object to be made in;
    // null when none is kept. From the first call on, objects of the class are kept by KeepObject.
    void* TakeObject(const std::type_info& type, std::size_t size);
    // Destroys the object and keeps its memory when its class is one that TakeObject was asked for
    // (and not too many are kept already); false, with the object left as it is, otherwise. The memory
    // kept is out of bounds for the address sanitizer until it is taken again.
    bool KeepObject(TObiektRysowany& object);
    std::size_t KeptObjects() const;
    // An object made in the memory of a destroyed one of its class when there is one.
    template <class T, class... Args>
    std::unique_ptr<T> MakeObject(Args&&... args) {
        void* memory = TakeObject(typeid(T), sizeof(T));
        if (memory == nullptr) return std::make_unique<T>(std::forward<Args>(args)...);
        try {
            return std::unique_ptr<T>(new (memory) T(std::forward<Args>(args)...));
        } catch (...) {
            ::operator delete(memory);
            throw;
        }
    }

private:
    // A class is known by its type_info object: comparing those is a pointer comparison, where
    // comparing two type_info objects compares their names. A class that had two would have its
    // objects freed as any other, never kept for the wrong size.
    struct ObjectMemory {
        const std::type_info* type;
        std::size_t size;
        std::vector<void*> kept;
    };
    ObjectMemory* memoryOf(const std::type_info& type);
    std::vector<ObjectMemory> objects_;
    std::vector<std::vector<QPoint>> vertices_;
    std::vector<std::vector<TPunktWykresu>> chartPoints_;
};

}  // namespace drawing
