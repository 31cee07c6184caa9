#pragma once

class QFont;
class QString;

// The Armenian dialog font "Sylfaen" with its substitutes on this platform.
void installFontSubstitutes();

// The font of the given family and size. Where "Sylfaen" is not installed its substitutes take
// its place: asking for the missing family makes every first use of a script search all fonts
// in vain.
QFont installedFont(const QString& family, int pointSize);

// Reads the system's font configuration on another thread, so that it overlaps the rest of
// start-up; the first use of the font database waits for it.
void startFontConfigurationLoad();
