// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Both functions load a translator owned by the application object and install it only once
// loading succeeds, so a QCoreApplication must exist first; without one they return false and
// change nothing.
bool installJapaneseTranslations()
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    // Files keep their own fixed formats; only what widgets show follows this.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // Set before the load, so the Japanese locale stays in force even when false is returned for a
    // missing translation.
    QLocale::setDefault(japanese);
    auto* qt = new QTranslator(app);
    if (!qt->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

bool installToolTranslation(const QString& tool)
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    bool japanese = false;
    // The first non-empty variable decides alone: LC_ALL=en_US.UTF-8 with LANG=ja_JP.UTF-8 gives
    // no Japanese, while an empty LC_ALL is passed over.
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty()) {
            japanese = value.startsWith("ja");
            break;
        }
    }
    auto* translator = new QTranslator(app);
    if (!japanese || !translator->load(QStringLiteral(":/i18n/%1_ja.qm").arg(tool))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
