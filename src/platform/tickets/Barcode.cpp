// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tickets/Barcode.h"

#include "platform/base/LazyLibrary.h"
#include "platform/base/RuntimeLibraries.h"

#include <QPainter>

#include <zint.h>

#include <array>
#include <memory>

namespace {
// Measured on the caller's data in QString units, before the NW-7 letters are added, so the text
// handed to zint can be two characters longer.
constexpr qsizetype kMaxData = 1024; // characters

struct SymbologyName {
    const char* name;
    int symbology;
    bool matrix;
};

// Both lookups below scan this table, so a new symbology needs its name, zint constant and matrix
// flag here. The ticket parser's message for an unknown symbology spells the names out and has to
// be kept in step.
constexpr std::array kSymbologies {
    SymbologyName { "code128", BARCODE_CODE128, false },
    SymbologyName { "code39", BARCODE_CODE39, false },
    SymbologyName { "nw7", BARCODE_CODABAR, false },
    SymbologyName { "itf", BARCODE_C25INTER, false },
    SymbologyName { "jan", BARCODE_EANX, false },
    SymbologyName { "qr", BARCODE_QRCODE, true },
    SymbologyName { "datamatrix", BARCODE_DATAMATRIX, true },
    SymbologyName { "pdf417", BARCODE_PDF417, false },
};

// zint is opened with the first barcode a ticket draws.
struct ZintApi {
    // Taking each pointer's type from zint.h lets the compiler check calls made through it against
    // the library's own declarations.
    decltype(&::ZBarcode_Create) ZBarcode_Create = nullptr;
    decltype(&::ZBarcode_Encode) ZBarcode_Encode = nullptr;
    decltype(&::ZBarcode_Buffer_Vector) ZBarcode_Buffer_Vector = nullptr;
    decltype(&::ZBarcode_Delete) ZBarcode_Delete = nullptr;
};

// Null when the library or one of its functions is missing: no barcodes then.
const ZintApi* loadZint()
{
    return lazyApi<ZintApi>(RuntimeLibraries::Zint, [](const LazyLibrary& library, ZintApi& api) {
        return library.bind(api.ZBarcode_Create, "ZBarcode_Create")
            && library.bind(api.ZBarcode_Encode, "ZBarcode_Encode")
            && library.bind(api.ZBarcode_Buffer_Vector, "ZBarcode_Buffer_Vector")
            && library.bind(api.ZBarcode_Delete, "ZBarcode_Delete");
    });
}

// A symbol exists only after loadZint() has returned an API, so its result is not tested here.
struct SymbolDeleter {
    void operator()(zint_symbol* s) const { loadZint()->ZBarcode_Delete(s); }
};

bool isCodabarGuard(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    return u >= u'A' && u <= u'D';
}
} // namespace

// The match is exact and case-sensitive: "qr" is found, "QR" gives 0, which encodeBarcode and the
// ticket parser both refuse.
int barcodeSymbology(const QString& name)
{
    for (const auto& s : kSymbologies)
        if (name == QLatin1String(s.name))
            return s.symbology;
    return 0;
}

bool isMatrixSymbology(int symbology)
{
    for (const auto& s : kSymbologies)
        if (s.symbology == symbology)
            return s.matrix;
    return false;
}

std::optional<BarcodeShape> encodeBarcode(int symbology, const QString& data)
{
    // No symbology carries more than a few thousand characters; longer data
    // (a stop name gone wrong) is not worth zint's time.
    if (symbology == 0 || data.isEmpty() || data.size() > kMaxData)
        return std::nullopt;
    QString text = data;
    // NW-7 needs start and stop characters; authors usually leave them out.
    if (symbology == BARCODE_CODABAR
        && !(isCodabarGuard(text.front()) && text.size() > 1 && isCodabarGuard(text.back())))
        text = QLatin1Char('A') + text + QLatin1Char('A');

    const ZintApi* zint = loadZint();
    if (!zint)
        return std::nullopt;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(zint->ZBarcode_Create());
    if (!symbol)
        return std::nullopt;
    symbol->symbology = symbology;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    // Makes zint report its warnings as errors, so that the test on the encode call refuses such
    // data too.
    symbol->warn_level = WARN_FAIL_ALL;
    // Kept in a variable because zint reads it through a raw pointer; the length passed along is
    // in bytes, not characters.
    const QByteArray utf8 = text.toUtf8();
    if (zint->ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()),
            static_cast<int>(utf8.size()))
        >= ZINT_ERROR)
        return std::nullopt;
    if (zint->ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
        return std::nullopt;

    // The symbol owns its vector and is deleted on return, so the rectangles are copied into a
    // shape that stands on its own.
    BarcodeShape shape;
    shape.size = QSizeF(symbol->vector->width, symbol->vector->height);
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        if (r->colour <= 0) // foreground; coloured boxes of a few symbologies are background
            shape.bars.emplace_back(r->x, r->y, r->width, r->height);
    shape.readable = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
    // When zint supplies no text, the line shows the caller's data, without any NW-7 letters added
    // above.
    if (shape.readable.isEmpty())
        shape.readable = data;
    // A returned shape thus has a real area and at least one bar, and its size can be divided by.
    if (shape.size.isEmpty() || shape.bars.empty())
        return std::nullopt;
    return shape;
}

QRectF barcodeArea(const QRectF& box, const BarcodeShape& shape, bool matrix)
{
    if (!matrix || shape.size.isEmpty())
        return box;
    // The smaller ratio makes the symbol fit both ways. A 20 x 20 symbol in a 100 x 50 box gets
    // min(5, 2.5) = 2.5, so it becomes 50 x 50 with 25 free on the left and right.
    const double scale = std::min(box.width() / shape.size.width(), box.height() / shape.size.height());
    QSizeF size = shape.size * scale;
    return QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
        size.height());
}

void drawBarcodeBars(QPainter& painter, const QRectF& area, const BarcodeShape& shape, const QColor& color)
{
    if (shape.size.isEmpty())
        return;
    // The axes scale separately, which lets a 1D symbol stretch to its box. With a shape 100 wide
    // in an area 200 wide, sx is 2, and a bar at 10 of width 3 lands 20 from the left edge, 6
    // wide.
    const double sx = area.width() / shape.size.width();
    const double sy = area.height() / shape.size.height();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Bars edge to edge must not leave hairlines between them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRectF& bar : shape.bars)
        painter.drawRect(
            QRectF(area.x() + bar.x() * sx, area.y() + bar.y() * sy, bar.width() * sx, bar.height() * sy));
    painter.restore();
}
