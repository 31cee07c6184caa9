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
