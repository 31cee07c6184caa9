#pragma once

#include <QPixmap>

// The frame of a group box as the Fusion style draws it, stretched by its 6-pixel border. The
// style's own is a PNG file, and reading it loads the image-format plugins while the first
// window paints; this one is made from its pixels, kept here.
QPixmap fusionGroupBoxFrame();
