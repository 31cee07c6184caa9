#include "ui/fonts.h"

#include <QFont>
#include <QStringList>

void installFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("Sylfaen"),
                               {QStringLiteral("Noto Sans Armenian"), QStringLiteral("DejaVu Sans")});
}
