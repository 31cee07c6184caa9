/*
 * Turns a dialog id into a reference to that dialog's static template, which is built when first
 * asked for. An id without a case throws std::out_of_range, so a new dialog needs a case here.
 */
#include "res/dialogtemplate.h"

#include "res/resourceids.h"
#include "res/templates.h"

#include <stdexcept>
#include <string>

const DialogTemplate& dialogTemplate(int id)
{
    switch (id) {
    case ResourceId::MainDialog:
        return mainDialogTemplate();
    case ResourceId::ClassDialog:
        return classDialogTemplate();
    case ResourceId::StudentDialog:
        return studentDialogTemplate();
    case ResourceId::MessageDialog:
        return messageDialogTemplate();
    case ResourceId::AssessmentDialog:
        return assessmentDialogTemplate();
    default:
        throw std::out_of_range("no dialog template " + std::to_string(id));
    }
}
