#pragma once

#include "benchfailure.h"
#include "res/dialogtemplate.h"
#include "res/resourceids.h"
#include "storage/workfolder.h"
#include "ui/cmesage.h"
#include "ui/databaseerrorreport.h"
#include "ui/dialogbuilder.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

// What a bench of the program's windows sets up before its first window: the program's font, a
// working folder inside scratch, the template, and no message waiting for a user (one ends the run).
inline void setUpWindowBench(const QTemporaryDir& scratch)
{
    QApplication::setFont(templateFont(dialogTemplate(ResourceId::MainDialog)));
    if (!scratch.isValid() || !QDir(scratch.path()).mkdir(QStringLiteral("work")))
        fail(QStringLiteral("no scratch folder"));
    g_szWorkDir = scratch.filePath(QStringLiteral("work"));
    g_szTemplateFile = QStringLiteral(PELORIN_TEMPLATE_FILE);
    CMesage::setTestHook([](const CMesage& message) -> int { fail(QStringLiteral("message: ") + message.m_strText); });
    setPlainMessageHook([](const QString& text, const QString&) { fail(QStringLiteral("database error: ") + text); });
}
