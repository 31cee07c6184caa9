#pragma once

#include "ui/cmesage.h"

#include <QStringList>

// Every message of the program is kept in into and answered by its first button.
inline void recordMessages(QStringList& into)
{
    CMesage::setTestHook([&into](const CMesage& message) {
        into << message.m_strText;
        return 1;
    });
}
