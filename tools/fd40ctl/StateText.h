// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The console's state as FD40 gives it (the bus interface's property names)
// written for people and for programs.
namespace StateText {

// Several lines: route, stop, switches, then the cells ten a line, each in
// brackets so that its blanks show.
QString block(const QVariantMap& state);
// One line, for watch.
QString line(const QVariantMap& state);
// One JSON object on one line; the keys are the property names with a
// small first letter ("stopName", "cells").
QByteArray json(const QVariantMap& state);

} // namespace StateText
