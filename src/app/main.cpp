#include "app/cpelorinapp.h"
#include "res/resourceids.h"
#include "ui/dialogbuilder.h"
#include "ui/fonts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    startFontConfigurationLoad();
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelorin"));
    // The main window's Armenian font for every window, the system's file dialog and boxes included.
    QApplication::setFont(templateFont(dialogTemplate(ResourceId::MainDialog)));

    CPelorinApp theApp(QCoreApplication::arguments());
    theApp.InitInstance();
    return 0;
}
