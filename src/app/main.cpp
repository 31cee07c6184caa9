#include "app/cpelorinapp.h"
#include "ui/fonts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelorin"));
    installFontSubstitutes();

    CPelorinApp theApp(QCoreApplication::arguments());
    theApp.InitInstance();
    return 0;
}
