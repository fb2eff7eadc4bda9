#include "platform/FontMap.h"
#include "windows/StartUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installFontSubstitutes();
    StartUp::run();
    return app.exec();
}
