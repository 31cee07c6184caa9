#pragma once

#include "res/dialogtemplate.h"

// One function per dialog resource; dialogTemplate(id) chooses among them.
const DialogTemplate& mainDialogTemplate(); // 102
const DialogTemplate& classDialogTemplate(); // 134
const DialogTemplate& studentDialogTemplate(); // 135
const DialogTemplate& messageDialogTemplate(); // 136
const DialogTemplate& assessmentDialogTemplate(); // 138
