/*
 * Judges from the arguments and the environment alone, before Qt starts, whether a window can be
 * opened. The requested platforms become a list, and one usable entry is enough. With no request,
 * a non-empty DISPLAY or WAYLAND_DISPLAY decides.
 */
#include "app/displaycheck.h"

namespace {

// Platforms that draw without a display server.
bool needsNoDisplayServer(const QString& platform)
{
    static const QStringList headless {
        QStringLiteral("offscreen"), QStringLiteral("minimal"), QStringLiteral("minimalegl"),  QStringLiteral("vnc"),
        QStringLiteral("linuxfb"),   QStringLiteral("eglfs"),   QStringLiteral("vkkhrdisplay")};
    return headless.contains(platform);
}

// The platforms asked for, in the order Qt tries them, without their parameters.
QStringList requestedPlatforms(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QString request = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    // The last -platform replaces QT_QPA_PLATFORM and the ones before it. As the final argument,
    // with no value after it, it is ignored.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("-platform") || arguments.at(i) == QLatin1String("--platform"))
            request = arguments.at(i + 1);
    }
    // "wayland;offscreen:size=1" becomes wayland and offscreen.
    QStringList platforms;
    for (const QString& entry : request.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        platforms << entry.section(QLatin1Char(':'), 0, 0).trimmed();
    return platforms;
}

} // namespace

bool windowSystemReachable(const QStringList& arguments, const QProcessEnvironment& environment)
{
    const bool x11 = !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    const QStringList platforms = requestedPlatforms(arguments, environment);
    if (platforms.isEmpty())
        return x11 || wayland;
    // With only DISPLAY set, "wayland;xcb" fails on wayland and passes on xcb.
    for (const QString& platform : platforms) {
        if (needsNoDisplayServer(platform) || (platform == QLatin1String("xcb") && x11)
            || (platform.startsWith(QLatin1String("wayland")) && wayland))
            return true;
    }
    return false;
}
