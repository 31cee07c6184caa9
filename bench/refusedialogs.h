#pragma once

#include "benchfailure.h"
#include "ui/cmesage.h"
#include "ui/databaseerrorreport.h"

// Every message or error report would wait for the user: in a bench it ends the run.
inline void refuseDialogs()
{
    CMesage::setTestHook([](const CMesage& message) -> int { fail(QStringLiteral("message: ") + message.m_strText); });
    setPlainMessageHook([](const QString& text, const QString&) { fail(QStringLiteral("database error: ") + text); });
}
