#include "platform/FontMap.h"
#include "platform/Translations.h"
#include "windows/StartUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installFontSubstitutes();
    installJapaneseTranslations();
    StartUp::run();
    return app.exec();
}
