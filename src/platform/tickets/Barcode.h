// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

// Barcodes drawn from the symbols that libzint encodes.

// zint's symbology for one of our names ("code128", "code39", "nw7", "itf",
// "jan", "qr", "datamatrix", "pdf417"); 0 for an unknown name.
int barcodeSymbology(const QString& name);
// Whether the symbol is two-dimensional, so that it keeps its proportions.
bool isMatrixSymbology(int symbology);

// An encoded symbol in zint's units, with (0, 0) at its top-left corner.
struct BarcodeShape {
    QSizeF size;
    std::vector<QRectF> bars;
    QString readable; // the human-readable line, check digits included
};

// nullopt when zint rejects the data for that symbology.
std::optional<BarcodeShape> encodeBarcode(int symbology, const QString& data);

// Where the bars go inside box: 2D symbols keep their proportions and are
// centred; 1D symbols fill the box.
QRectF barcodeArea(const QRectF& box, const BarcodeShape& shape, bool matrix);

// Draws the bars into area, scaled from the shape's units.
void drawBarcodeBars(QPainter& painter, const QRectF& area, const BarcodeShape& shape, const QColor& color);
