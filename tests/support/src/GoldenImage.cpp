/*
 * Compares a rendered image with a reference image file for tests. differingShare counts the
 * pixels whose red, green or blue channel differs by more than a tolerance and divides by the
 * pixel count. matchesReferenceImage wraps that count in a gtest assertion. When
 * TERRAVA_UPDATE_GOLDEN is set, the image is first saved over the reference, so the comparison
 * that follows reads back what was just written.
 */
#include "testsupport/GoldenImage.h"

#include <cstdint>
#include <cstdlib>

namespace testsupport {

double differingShare(const QImage& a, const QImage& b, int tolerance) {
    // Images of different sizes count as wholly different, a share of 1.0.
    if (a.size() != b.size()) return 1.0;
    // Both sides are converted to 32-bit RGB so each scan line can be read as QRgb values whatever
    // the source formats; alpha takes no part.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int64_t differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            // One channel off by more than tolerance is enough: with tolerance 2, (10,10,10)
            // against (13,10,10) counts, against (12,10,10) it does not.
            if (std::abs(qRed(p[col]) - qRed(q[col])) > tolerance ||
                std::abs(qGreen(p[col]) - qGreen(q[col])) > tolerance ||
                std::abs(qBlue(p[col]) - qBlue(q[col])) > tolerance)
                ++differing;
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(x.width()) * x.height());
}

::testing::AssertionResult matchesReferenceImage(const QImage& image, const QString& path, int tolerance,
                                                 double maxShare) {
    if (qEnvironmentVariableIsSet("TERRAVA_UPDATE_GOLDEN") && !image.save(path))
        return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
    const QImage expected(path);
    if (expected.isNull()) return ::testing::AssertionFailure() << "cannot read " << path.toStdString();
    // Checked here as well so that a size mismatch reports both sizes instead of a bare 100%.
    if (image.size() != expected.size())
        return ::testing::AssertionFailure() << image.width() << "x" << image.height() << " against "
                                             << expected.width() << "x" << expected.height() << " of "
                                             << path.toStdString();
    const double share = differingShare(image, expected, tolerance);
    // The share must be strictly below maxShare to pass.
    if (share < maxShare) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << share * 100 << "% of the pixels differ from " << path.toStdString();
}

}  // namespace testsupport
