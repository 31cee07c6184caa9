// A second yardstick for start-up time: the bare dialog with one line of Armenian text in the
// program's font (its substitutes where "Sylfaen" is missing), measured before the window
// shows as a laid-out window is. It pays what any window with Armenian text pays: fontconfig's
// set-up, Qt's font database and the first fonts.
#include <QApplication>
#include <QDialog>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QFont font(QStringLiteral("Noto Sans Armenian"), 10);
    font.setFamilies({QStringLiteral("Noto Sans Armenian"), QStringLiteral("DejaVu Sans")});
    QApplication::setFont(font);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("text"));
    dialog.resize(400, 300);
    auto* const label = new QLabel(QStringLiteral("Աշակերտների մուտքագրման համակարգ, 2026"), &dialog);
    label->adjustSize();
    return dialog.exec();
}
