#pragma once
// A uniform cubic B-spline through at most 100 vertices, with phantom end points so that the curve
// runs from the first vertex to the last; Interpolate turns the vertices into control points so that
// the curve passes through them.
#include <array>
#include <utility>

namespace drawing {

// A uniform cubic B-spline through a list of vertices.
class TBSpline {
public:
    static constexpr int kMaxVertices = 100;

    void Clear();
    // False (and nothing added) when the spline already holds 100 vertices.
    bool AddVertex(float x, float y);
    // False on a floating-point error: the vertices are kept. Nothing for fewer than 3 vertices.
    bool Interpolate();
    std::pair<float, float> Evaluate(double t) const;
    std::pair<float, float> GetVertex(int index) const;
    int VertexCount() const { return count_; }
    bool Interpolated() const { return interpolated_; }

private:
    void updatePhantoms();
    int count_ = 0;
    std::array<float, kMaxVertices + 2> x_{};
    std::array<float, kMaxVertices + 2> y_{};
    bool interpolated_ = false;
};

}  // namespace drawing
