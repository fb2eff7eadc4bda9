// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>

struct PlgInfo;

// The lines of the ability list of the ticket-preview page for a plugin: one
// per ability, the barcode details when it prints barcodes, and whether it
// switches companies.
QStringList pluginAbilityLines(const PlgInfo& info);
