/*
 * Registers the substitutes of the Armenian font, builds fonts that name them directly where the
 * family is missing, and loads the fontconfig configuration on a background thread that
 * installedFont joins before it asks the font database.
 */
#include "ui/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <thread>

namespace {

std::jthread& configurationLoad()
{
    static std::jthread loading;
    return loading;
}

void waitForFontConfiguration()
{
    // The thread is joinable only between its start and the first join, so later calls return at
    // once, as does one made when no load was started.
    if (configurationLoad().joinable())
        configurationLoad().join();
}

const QString& armenianFamily()
{
    static const QString family = QStringLiteral("Sylfaen");
    return family;
}

const QStringList& armenianSubstitutes()
{
    static const QStringList substitutes {QStringLiteral("Noto Sans Armenian"), QStringLiteral("DejaVu Sans")};
    return substitutes;
}

} // namespace

void installFontSubstitutes()
{
    QFont::insertSubstitutions(armenianFamily(), armenianSubstitutes());
}

QFont installedFont(const QString& family, int pointSize)
{
    waitForFontConfiguration();
    QFont font(family, pointSize);
    if (family.compare(armenianFamily(), Qt::CaseInsensitive) == 0 && !QFontDatabase::hasFamily(family))
        font.setFamilies(armenianSubstitutes());
    return font;
}

void startFontConfigurationLoad()
{
    if (!configurationLoad().joinable())
        configurationLoad() = std::jthread([] { FcInit(); });
}
