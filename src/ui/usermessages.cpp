/*
 * Each question here fills in a CMesage, runs it with DoModal and translates the returned code
 * into its own result. Where leaving the question unanswered has a result of its own,
 * wasDismissed() may be asked as well.
 */
#include "ui/usermessages.h"

#include "res/resourceids.h"
#include "ui/cmesage.h"

#include <QtDebug>

void showMessage(const QString& text)
{
    CMesage message;
    message.m_strText = text;
    message.DoModal();
}

bool askYesNo(const QString& question)
{
    CMesage message;
    message.m_bOkOnly = false;
    message.m_strText = question;
    return message.DoModal() == IDOK;
}

bool askWarningYesNo(const QString& question)
{
    CMesage message;
    message.m_bOkOnly = false;
    message.m_bWarning = true;
    message.m_strText = question;
    return message.DoModal() == IDOK;
}

Answer askYesNoOrNone(const QString& question)
{
    CMesage message;
    message.m_bOkOnly = false;
    message.m_strText = question;
    if (message.DoModal() == IDOK)
        return Answer::Yes;
    // Any code but IDOK reaches this line, so wasDismissed() has to tell a refusal from a closed
    // question.
    return message.wasDismissed() ? Answer::None : Answer::No;
}

SaveAnswer askSaveBeforeClosing()
{
    CMesage message;
    message.m_bSaveQuestion = true;
    message.m_strText = unstoredInputQuestion;
    switch (message.DoModal()) {
    case IDOK:
        return SaveAnswer::Save;
    case IDNO:
        return SaveAnswer::DontSave;
    default:
        return SaveAnswer::Cancel;
    }
}

void showFailure(const QString& text)
{
    qWarning().noquote() << text;
    showMessage(text);
}

int askChoice(const QString& question, const std::array<QString, 3>& answers)
{
    CMesage message;
    message.m_bSaveQuestion = true;
    message.m_threeAnswers = answers;
    message.m_strText = question;
    const int answer = message.DoModal();
    // Checked before the code is read, since any code but IDOK and IDNO would otherwise count as
    // answer 2.
    if (message.wasDismissed())
        return -1;
    return answer == IDOK ? 0 : answer == IDNO ? 1 : 2;
}
