#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Whether the window system can be reached: a display server named by the environment, or a
// platform that needs none (offscreen and the like), chosen by QT_QPA_PLATFORM or -platform.
// Qt ends the process with an abort where it finds none.
bool windowSystemReachable(const QStringList& arguments, const QProcessEnvironment& environment);

inline const QString noDisplayMessage
    = QStringLiteral("Ծրագրի պատուհանը բացելու համար էկրան չկա. DISPLAY կամ WAYLAND_DISPLAY փոփոխականը նշված չէ:\n"
                     "Գործարկեք ծրագիրը գրաֆիկական միջավայրում:");
