// A second yardstick for start-up time: the bare dialog with one line of Armenian text in the
// program's font (its substitutes where "Sylfaen" is missing), measured before the window
// shows as a laid-out window is. It pays what any window with Armenian text pays: fontconfig's
// set-up, Qt's font database and the first fonts.
// Usage: text_dialog [WIDTHxHEIGHT], 400x300 unless given: at another window's size, it pays
// what that window pays for its area too.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QFont font(QStringLiteral("Noto Sans Armenian"), 10);
    font.setFamilies({QStringLiteral("Noto Sans Armenian"), QStringLiteral("DejaVu Sans")});
    QApplication::setFont(font);
    QSize size(400, 300);
    if (const QStringList given = QCoreApplication::arguments().mid(1); !given.isEmpty()) {
        const QStringList sides = given.first().split(QLatin1Char('x'));
        size = sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
        if (size.isEmpty()) {
            std::fprintf(stderr, "usage: text_dialog [WIDTHxHEIGHT]\n");
            return 2;
        }
    }
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("text"));
    dialog.resize(size);
    auto* const label = new QLabel(QStringLiteral("Աշակերտների մուտքագրման համակարգ, 2026"), &dialog);
    label->adjustSize();
    return dialog.exec();
}
