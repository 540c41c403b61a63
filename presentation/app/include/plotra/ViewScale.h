#pragma once
// The page view's zoom: pixels per millimetre of paper.
namespace plotra {

// The factor the view scale is multiplied by at start, chosen by the screen's width in pixels; 1 for a
// width the table does not name.
double startViewScaleFactor(int screenWidth);
// Zoom out: above 1.0 the scale divided by 1.5, rounded to a whole number (halves to even); else as it is.
double zoomedOut(double scale);
// Zoom in: below 10 the scale times 1.5; else as it is.
double zoomedIn(double scale);
// Full page: 1.5 on screens narrower than 1024 pixels, 2.0 below 1152, 2.5 from there on.
double fullPageScale(int screenWidth);

}  // namespace plotra
