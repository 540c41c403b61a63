/*
 * Holds a uniform cubic B-spline. Its vertices sit at indices 1..count_ of x_ and y_, with a
 * phantom vertex at index 0 and count_+1 reflected through each end vertex, so the curve starts
 * and ends exactly on the end vertices. AddVertex appends a vertex and refreshes the phantoms.
 * Interpolate can replace the vertices with control points that make the curve pass through them.
 * Evaluate samples the curve for t from 0 to 1.
 */
#include "drawing/BSpline.h"

#include <cmath>
#include <vector>

namespace drawing {

void TBSpline::Clear() {
    count_ = 0;
    interpolated_ = false;
}

void TBSpline::updatePhantoms() {
    if (count_ < 2) return;
    // Reflects vertex 2 through vertex 1. With x_[1]=0 and x_[2]=10 this gives x_[0]=-10, so at
    // s=0 the weights 1/6, 2/3, 1/6 give -10/6 + 0 + 10/6 = 0, which is vertex 1.
    x_[0] = 2 * x_[1] - x_[2];
    y_[0] = 2 * y_[1] - y_[2];
    x_[count_ + 1] = 2 * x_[count_] - x_[count_ - 1];
    y_[count_ + 1] = 2 * y_[count_] - y_[count_ - 1];
}

bool TBSpline::AddVertex(float x, float y) {
    if (count_ >= kMaxVertices) return false;
    ++count_;
    x_[count_] = x;
    y_[count_] = y;
    updatePhantoms();
    return true;
}

std::pair<float, float> TBSpline::GetVertex(int index) const {
    if (index < 0 || index > count_ + 1) return {0.f, 0.f};
    return {x_[index], y_[index]};
}

std::pair<float, float> TBSpline::Evaluate(double t) const {
    if (count_ == 0) return {0.f, 0.f};
    if (count_ == 1) return {x_[1], y_[1]};
    // Vertex k is centred at s = k-1, so t=0 falls on vertex 1 and t=1 on vertex count_. The loop
    // below visits every index within 2 of s, the only ones with nonzero weight.
    const double s = t * (count_ - 1);
    const int base = static_cast<int>(std::trunc(s));
    double sx = 0, sy = 0;
    for (int k = base - 2; k <= base + 3; ++k) {
        if (k < 0 || k > count_ + 1) continue;
        const double u = std::abs(s - (k - 1));
        double w;
        if (u < 1)
            w = 2.0 / 3.0 - u * u + u * u * u / 2;
        else if (u < 2)
            w = (2 - u) * (2 - u) * (2 - u) / 6;
        else
            continue;
        sx += w * x_[k];
        sy += w * y_[k];
    }
    return {static_cast<float>(sx), static_cast<float>(sy)};
}

bool TBSpline::Interpolate() {
    if (count_ < 3) return true;
    const int n = count_;
    // Tridiagonal system per coordinate: sub[i] c(i-1) + diag[i] c(i) + sup[i] c(i+1) = rhs[i].
    std::vector<float> sub(n + 2, 0.f), diag(n + 2, 1.f), sup(n + 2, 0.f);
    // Interior row i sets the curve value at s=i-1 equal to vertex i. Rows 1 and n stay identity
    // because the phantoms already make the curve pass through the end control points.
    for (int i = 2; i <= n - 1; ++i) {
        sub[i] = 1.f / 6;
        diag[i] = 2.f / 3;
        sup[i] = 1.f / 6;
    }
    // Three coinciding vertices keep their corner: their control points are the vertices.
    auto same = [&](int a, int b) { return std::abs(x_[a] - x_[b]) < 1e-5f && std::abs(y_[a] - y_[b]) < 1e-5f; };
    for (int i = 2; i <= n - 1; ++i) {
        if (same(i - 1, i) && same(i, i + 1)) {
            for (int j = i - 1; j <= i + 1; ++j) {
                sub[j] = 0;
                diag[j] = 1;
                sup[j] = 0;
            }
        }
    }
    // Forward elimination without pivoting.
    std::vector<float> d(diag), rx(n + 2), ry(n + 2);
    for (int i = 1; i <= n; ++i) {
        rx[i] = x_[i];
        ry[i] = y_[i];
    }
    for (int i = 2; i <= n; ++i) {
        // A near-zero pivot ends the call returning true, with the vertices, phantoms and
        // interpolated_ unchanged.
        if (std::abs(d[i - 1]) < 1e-6f) return true;
        const float m = sub[i] / d[i - 1];
        d[i] -= m * sup[i - 1];
        rx[i] -= m * rx[i - 1];
        ry[i] -= m * ry[i - 1];
    }
    if (std::abs(d[n]) < 1e-6f) return true;
    std::vector<float> cx(n + 2), cy(n + 2);
    cx[n] = rx[n] / d[n];
    cy[n] = ry[n] / d[n];
    for (int i = n - 1; i >= 1; --i) {
        cx[i] = (rx[i] - sup[i] * cx[i + 1]) / d[i];
        cy[i] = (ry[i] - sup[i] * cy[i + 1]) / d[i];
    }
    bool finite = true;
    for (int i = 1; i <= n; ++i) finite = finite && std::isfinite(cx[i]) && std::isfinite(cy[i]);
    // Any non-finite result keeps the old vertices; the phantoms are still refreshed,
    // interpolated_ is still set and false is returned.
    if (finite) {
        for (int i = 1; i <= n; ++i) {
            x_[i] = cx[i];
            y_[i] = cy[i];
        }
    }
    updatePhantoms();
    interpolated_ = true;
    return finite;
}

}  // namespace drawing
