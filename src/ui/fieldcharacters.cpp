#include "ui/fieldcharacters.h"

#include "ui/usermessages.h"

#include <QLineEdit>
#include <QTimer>

namespace {

// A character as the message shows it: invisible ones by their code.
QString shownCharacter(QChar c)
{
    if (c.isPrint() && !c.isSpace())
        return QString(c);
    return QString::asprintf("U+%04X", unsigned(c.unicode()));
}

class ForeignCharacterGuard : public QObject
{
public:
    ForeignCharacterGuard(QLineEdit* field, const AllowedChars& allowed, const QString& fieldName)
        : QObject(field)
        , m_field(field)
        , m_allowed(allowed)
        , m_fieldName(fieldName)
        , m_before(field->text())
    {
        connect(field, &QLineEdit::textEdited, this, &ForeignCharacterGuard::takeBackRefused);
        connect(field, &QLineEdit::textChanged, this, &ForeignCharacterGuard::remember);
    }

private:
    void takeBackRefused(const QString& text)
    {
        const qsizetype refused = firstRefusedCharacter(text, m_allowed);
        if (refused < 0)
            return;
        const QString message = refusedCharacterMessage(m_fieldName, text, refused);
        m_field->setText(m_before);
        // Told once the paste or drop that brought it has ended.
        QTimer::singleShot(0, this, [message] { showMessage(message); });
    }

    // A change taken back is still announced after textEdited, with the text the field no
    // longer holds: that one is not kept.
    void remember(const QString& text)
    {
        if (text == m_field->text())
            m_before = text;
    }

    QLineEdit* m_field;
    AllowedChars m_allowed;
    QString m_fieldName;
    QString m_before;
};

} // namespace

qsizetype firstRefusedCharacter(const QString& text, const AllowedChars& allowed)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\b' || !allowed.allows(c))
            return i;
    }
    return -1;
}

QString refusedCharacterMessage(const QString& fieldName, const QString& text, qsizetype refused)
{
    return QStringLiteral("«") + fieldName.simplified() + QStringLiteral("» դաշտում «") + shownCharacter(text[refused])
        + QStringLiteral("» նշանը թույլատրված չէ:");
}

void refuseForeignCharacters(QLineEdit* field, const AllowedChars& allowed, const QString& fieldName)
{
    new ForeignCharacterGuard(field, allowed, fieldName);
}
