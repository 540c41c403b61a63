#pragma once
// Rendered pages against their reference images.
#include <gtest/gtest.h>
#include <QImage>
#include <QString>

namespace testsupport {

// Share of pixels whose colour differs by more than `tolerance` in a channel (1 when the sizes differ).
double differingShare(const QImage& a, const QImage& b, int tolerance);

// Whether `image` is the reference image at `path`: less than `maxShare` of its pixels may differ by
// more than `tolerance` in a channel. With TERRAVA_UPDATE_GOLDEN set, `image` is saved there first (to
// refresh a reference after a reviewed change).
::testing::AssertionResult matchesReferenceImage(const QImage& image, const QString& path, int tolerance,
                                                 double maxShare);

}  // namespace testsupport
