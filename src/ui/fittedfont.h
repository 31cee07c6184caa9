#pragma once

#include <QFont>
#include <functional>

// The font a text is drawn in where it is too long for its place: the natural font when the
// text fits, else a smaller one, down to a limit below which it is no longer comfortable to read.
// neededWidth and roomWidth (pixels, in the natural font) give the first size tried.
// seemsToFit(scale) judges, from the natural font's metrics alone, whether the text fits drawn
// at the natural size times scale; fits(font) measures it in that font. Every font of another
// size costs a font load, so sizes are passed over by judging, and only the one chosen is measured.
QFont shrunkToFit(const QFont& natural, int neededWidth, int roomWidth, const std::function<bool(double)>& seemsToFit,
                  const std::function<bool(const QFont&)>& fits);

// The scale a text too long for its place is drawn at with the natural font, the painter scaled:
// 1 when it fits, else the largest scale at which fitsAtScale holds, down to the same limit.
// Drawn so, the text lays out exactly as the natural font does in a room as much larger, and no
// other font is loaded. neededWidth and roomWidth give the first scale tried, as above.
double fittedScale(int neededWidth, int roomWidth, const std::function<bool(double)>& fitsAtScale);
