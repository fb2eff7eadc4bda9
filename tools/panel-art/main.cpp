// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// panel-art OUTDIR: writes OUTDIR/panel.png (644 x 245 px, the front of the
// fare display without its cells) and OUTDIR/icon.png (32 x 32 px, 16 colours).
// panel-art --icons OUTDIR: the icon for desktops in a hicolor theme layout,
// OUTDIR/<n>x<n>/apps/fd40.png for n = 16 to 256 and scalable/apps/fd40.svg.
#include "controls/SegmentFace.h"
#include "platform/base/FileAccess.h"
#include "platform/gui/PictureLoader.h"
#include "windows/PanelGeometry.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <array>
#include <cstdio>

namespace {

const QColor kFrame(231, 231, 231);
const QColor kFrameEdge(176, 176, 176);
const QColor kFrameShade(206, 206, 206);
const QColor kField(255, 255, 255);
const QColor kFieldEdge(150, 150, 150);
const QColor kInk(24, 24, 24);
const QColor kNoteInk(70, 70, 70);
const QColor kPlaceholder(112, 112, 112);
const QColor kUnlit(134, 134, 134);
constexpr QRect kFieldRect(20, 22, 604, 202); // x 20..623, y 22..223

QFont face(const char* family, int px, bool bold)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Four unlit seven-segment digits in one cell's place.
void drawPlaceholder(QPainter& p, const QRect& cell)
{
    p.fillRect(cell, kPlaceholder);
    const auto metrics = SegmentFace::digitMetrics(0);
    for (int d = 0; d < 4; ++d) {
        p.save();
        p.translate(cell.x() + d * metrics.width, cell.y());
        for (int s = 0; s < SegmentFace::kSegmentCount; ++s)
            p.fillPath(SegmentFace::segmentPath(SegmentFace::Face::Classic, SegmentFace::Segment(s),
                           metrics.width, metrics.height, true),
                kUnlit);
        p.restore();
    }
}

QImage drawPanel()
{
    using namespace PanelGeometry;
    QImage img(kPictureSize, QImage::Format_RGB32);
    // Outside the housing's rounded corners the window mask cuts anyway.
    img.fill(QColor(240, 240, 240));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // The housing: light grey with a darker rim and a faint inner bevel.
    const QRectF housing = QRectF(QPointF(0, 0), QSizeF(kPictureSize)).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kFrameEdge, 1));
    p.setBrush(kFrame);
    p.drawRoundedRect(housing, 9, 9);
    p.setPen(QPen(kFrameShade, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(housing.adjusted(4, 4, -4, -4), 6, 6);

    // The printed face.
    p.setPen(QPen(kFieldEdge, 1));
    p.setBrush(kField);
    p.drawRoundedRect(QRectF(kFieldRect).adjusted(-0.5, -0.5, 0.5, 0.5), 3, 3);

    // Heading 運 賃, set wide apart as on the device.
    p.setPen(kInk);
    p.setFont(face("IPAGothic", 34, true));
    p.drawText(QRect(236, 25, 44, 42), Qt::AlignCenter, QStringLiteral("運"));
    p.drawText(QRect(348, 25, 44, 42), Qt::AlignCenter, QStringLiteral("賃"));

    // The note on children's fares, in two small lines right of the heading.
    p.setPen(kNoteInk);
    p.setFont(face("IPAGothic", 11, false));
    p.drawText(QRect(430, 30, 188, 14), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("小児運賃は大人運賃の半額です"));
    p.drawText(QRect(430, 45, 188, 14), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("（５円の端数は１０円に切り上げ）"));

    // 整理券 above the first row, left of the first label.
    p.setPen(kInk);
    p.setFont(face("IPAGothic", 14, true));
    p.drawText(QRect(24, 48, 60, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("整理券"));

    // A thin rule between the heading and the grid.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    p.drawLine(26, 67, 617, 67);

    for (int n = 1; n <= kCellCount; ++n)
        drawPlaceholder(p, cellRect(n));

    // The nameplate on the housing's lower rim.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(150, 150, 150));
    p.setFont(face("IPAGothic", 9, false));
    p.drawText(QRect(500, 227, 120, 14), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("運賃表示器"));
    return img;
}

// Rows of the figures 0 to 9, 3 x 5 px; bit 2 is the left pixel.
constexpr std::array<std::array<int, 5>, 10> kFigures { {
    { 7, 5, 5, 5, 7 },
    { 2, 6, 2, 2, 7 },
    { 7, 1, 7, 4, 7 },
    { 7, 1, 7, 1, 7 },
    { 5, 5, 7, 1, 1 },
    { 7, 4, 7, 1, 7 },
    { 7, 4, 7, 5, 7 },
    { 7, 1, 1, 1, 1 },
    { 7, 5, 7, 5, 7 },
    { 7, 5, 7, 1, 7 },
} };
// The fares the icon's cells show, row by row.
constexpr std::array<const char*, 2> kShown { "1235", "8023" };
const QColor kIconHousing(192, 192, 192);
const QColor kIconRim(128, 128, 128);
const QColor kIconCell(64, 64, 64);
const QColor kIconLit(255, 255, 0);
const QColor kIconMark(0, 128, 0);
const QColor kIconUnlit(88, 88, 88);
constexpr std::array<std::array<const char*, 4>, 2> kVectorFares { {
    { "18", "23", "35", "41" },
    { "52", "60", "74", "90" },
} };

// A 3 x 5 px figure with its top-left pixel at (x, y).
void drawFigure(QPainter& p, char digit, int x, int y)
{
    const auto& figure = kFigures[std::size_t(digit - '0')];
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (figure[std::size_t(row)] & (4 >> col))
                p.fillRect(QRect(x + col, y + row, 1, 1), kIconLit);
}

// 32 x 32 px, drawn on the pixel grid: grey housing, white face, two rows of
// four cells showing fares, each under a green ticket-number mark. Seven
// colours and no smoothing, so it keeps within a classic 16-colour icon.
void paintIcon32(QPainter& p)
{
    p.setPen(kIconRim);
    p.setBrush(kIconHousing);
    p.drawRoundedRect(QRect(0, 4, 31, 24), 3, 3);
    p.fillRect(QRect(2, 6, 28, 20), Qt::white);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            const QRect cell(3 + c * 7, 9 + r * 9, 6, 7);
            p.fillRect(QRect(cell.x() + 1, cell.y() - 2, 4, 1), kIconMark);
            p.fillRect(cell, kIconCell);
            drawFigure(p, kShown[std::size_t(r)][c], cell.x() + 2, cell.y() + 1);
        }
}

// 16 x 16 px, drawn pixel by pixel: one row of three cells under their marks.
void paintIcon16(QPainter& p)
{
    p.fillRect(QRect(1, 3, 14, 10), kIconRim); // the rim, its corners cut
    p.fillRect(QRect(0, 4, 16, 8), kIconRim);
    p.fillRect(QRect(1, 4, 14, 8), Qt::white);
    for (int c = 0; c < 3; ++c) {
        const int x = 2 + c * 4;
        p.fillRect(QRect(x, 5, 3, 1), kIconMark);
        p.fillRect(QRect(x, 6, 3, 5), kIconCell);
        drawFigure(p, "230"[c], x, 6);
    }
}

// The drawing for 48 px and up and the SVG, on a 256-unit square: a housing
// with a soft shade, the white face, and two rows of four cells whose fares
// are the seven-segment figures of the display itself, two to a cell so that
// they stay readable at 48 px.
void paintIconVector(QPainter& p)
{
    QLinearGradient shade(0, 40, 0, 216);
    shade.setColorAt(0, kFrame);
    shade.setColorAt(1, kFrameShade);
    p.setPen(QPen(kFrameEdge, 6));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(6, 38, 244, 180), 26, 26);
    p.setPen(QPen(kFieldEdge, 3));
    p.setBrush(kField);
    p.drawRoundedRect(QRectF(22, 54, 212, 148), 8, 8);
    const int box = 18; // a figure's box, 18 x 34 units
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            const QRectF cell(32 + c * 49, 80 + r * 62, 45, 42);
            p.setPen(Qt::NoPen);
            p.setBrush(kIconMark);
            p.drawRoundedRect(QRectF(cell.x() + 8, cell.y() - 13, cell.width() - 16, 7), 3, 3);
            p.setBrush(kIconCell);
            p.drawRoundedRect(cell, 5, 5);
            const char* fare = kVectorFares[std::size_t(r)][std::size_t(c)];
            for (int d = 0; d < 2; ++d) {
                const SegmentFace::SegmentMask lit = SegmentFace::segmentMask(QChar::fromLatin1(fare[d]));
                p.save();
                p.translate(cell.x() + 4 + d * (box + 1), cell.y() + 4);
                for (int seg = 0; seg < SegmentFace::kSegmentCount; ++seg)
                    p.fillPath(SegmentFace::segmentPath(
                                   SegmentFace::Face::Classic, SegmentFace::Segment(seg), box, 34, true),
                        (lit & (1u << seg)) ? kIconLit : kIconUnlit);
                p.restore();
            }
        }
}

QImage drawIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    if (size == 16) {
        paintIcon16(p);
    } else if (size == 32) {
        paintIcon32(p);
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 256.0, size / 256.0);
        paintIconVector(p);
    }
    p.end();
    return img;
}

bool writeSvgIcon(const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("FD40"));
    svg.setDescription(QStringLiteral("ミルカ 運賃表示器"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    paintIconVector(p);
    return p.end() && FileAccess::writeFileAtomically(path, bytes).ok();
}

bool writeIcons(const QDir& out)
{
    for (int size : { 16, 32, 48, 64, 128, 256 }) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!out.mkpath(folder) || !SavePicture(drawIcon(size), out.filePath(folder + QStringLiteral("/fd40.png"))))
            return false;
    }
    return out.mkpath(QStringLiteral("scalable/apps"))
        && writeSvgIcon(out.filePath(QStringLiteral("scalable/apps/fd40.svg")));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool icons = argc == 3 && qstrcmp(argv[1], "--icons") == 0;
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: panel-art OUTDIR\n       panel-art --icons OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[argc - 1]));
    const bool written = icons
        ? writeIcons(out)
        : SavePicture(drawPanel(), out.filePath("panel.png")) && SavePicture(drawIcon(32), out.filePath("icon.png"));
    if (!written) {
        std::fprintf(stderr, "panel-art: cannot write into %s\n", argv[argc - 1]);
        return 1;
    }
    return 0;
}
