// The floor of the start-up benchmark: what any Qt Widgets program in the
// program's style must do to show a window of the program's size with one
// text in the program's face. It loads the program's libraries, makes the
// program's application object, shows that window (width and height from
// the arguments), reports its peak memory at the text's first paint as the
// program does, and ends.
#include "controls/FontHelper.h"
#include "platform/gui/Application.h"
#include "platform/gui/FirstPaintReport.h"

#include <QLabel>
#include <QStyleFactory>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv)
{
    Application app(argc, argv);
    Application::setNames();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget window;
    if (argc > 2)
        window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
    auto* label = new QLabel(QStringLiteral("Title"), &window);
    label->setFont(FontHelper::labelFont());
    new FirstPaintReport(label, 0);
    window.show();
    return app.exec();
}
