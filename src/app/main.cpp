#include "platform/FontMap.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installFontSubstitutes();
    QLabel window(QStringLiteral("FD40"));
    window.resize(646, 246);
    window.show();
    return app.exec();
}
