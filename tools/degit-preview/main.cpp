// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes PNG pictures of digit cells: every face at every size, and every
// zero display mode with the values it treats specially.
//
//   degit-preview [output folder] [--zoom N] [--scale R]
//
// --zoom enlarges the sheets N times without smoothing, to look at pixels;
// --scale draws the cells at device pixel ratio R.
#include "controls/M_Degit.h"
#include "controls/SegmentFace.h"
#include "platform/gui/ColorRef.h"
#include "platform/gui/PictureLoader.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTextStream>

#include <vector>

namespace {

// Renders one digit cell in many configurations and saves the results as labelled sheets. main()
// reuses a single M_Degit for everything: it sets the properties, takes the cell's surface() and
// adds that picture to a Sheet, which lays out its rows only when rendered. The save step then
// enlarges the sheet and writes it to the output folder. Because the cell keeps its properties
// from one sheet to the next, the order of the sections matters.
struct Options {
    QString folder = QStringLiteral("degit-preview");
    int zoom = 1;
    double scale = 1.0;
};

// One labelled picture per row, laid out top to bottom.
class Sheet {
public:
    // Keeps its own QImage, as the caller goes on to change the same cell for the next row.
    void add(const QString& label, const QImage& cell) { rows_.push_back({ label, cell }); }

    // Goes over the rows twice, first to find the sheet's size and then to draw. All layout is in
    // logical pixels, so cell sizes are divided by the scale: a cell 80 pixels wide at scale 2
    // takes up 40.
    QImage render(double scale) const
    {
        const int labelWidth = 260;
        // The height starts with the top margin of 8 and each row adds its own 8 below, matching
        // the steps of y in the drawing loop.
        int width = labelWidth, height = 8;
        for (const auto& row : rows_) {
            width = std::max(width, labelWidth + int(row.cell.width() / scale) + 8);
            height += int(row.cell.height() / scale) + 8;
        }
        // The image gets the scaled pixel count, and the ratio set next lets the painter work in
        // logical units: 300 wide at scale 2 is 600 pixels.
        QImage sheet(QSize(width, height) * scale, QImage::Format_RGB32);
        sheet.setDevicePixelRatio(scale);
        sheet.fill(QColor(40, 40, 40));
        QPainter p(&sheet);
        p.setPen(QColor(230, 230, 230));
        p.setFont(QFont(QStringLiteral("IPAGothic"), 9));
        int y = 8;
        for (const auto& row : rows_) {
            const int h = int(row.cell.height() / scale);
            p.drawText(QRect(8, y, labelWidth - 16, h), Qt::AlignVCenter | Qt::AlignLeft, row.label);
            p.drawImage(QPoint(labelWidth, y), row.cell);
            y += h + 8;
        }
        return sheet;
    }

private:
    struct Row {
        QString label;
        QImage cell;
    };
    std::vector<Row> rows_;
};

QImage zoomed(const QImage& image, int zoom)
{
    if (zoom <= 1)
        return image;
    // Fast transformation repeats whole pixels instead of blending them, so edges stay sharp.
    return image.scaled(image.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QString describe(const QVariant& v)
{
    if (!v.isValid())
        return QStringLiteral("(empty)");
    // Quotes set a text such as "0" apart from the number 0 in a label.
    if (v.typeId() == QMetaType::QString)
        return QStringLiteral("\"%1\"").arg(v.toString());
    return v.toString();
}

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        // Text that is no number converts to 0 and is clamped to 1, and 50 becomes 16. Stepping i
        // past the value keeps it from being taken as the folder.
        if (args[i] == QLatin1String("--zoom") && i + 1 < args.size())
            o.zoom = std::clamp(args[++i].toInt(), 1, 16);
        else if (args[i] == QLatin1String("--scale") && i + 1 < args.size())
            o.scale = std::clamp(args[++i].toDouble(), 1.0, 4.0);
        else
            o.folder = args[i];
    }
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin on construction. A
    // platform chosen by the user is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads the scale factor while the application is constructed, too early for parse(), so
    // the raw arguments are searched here. A factor already in the environment wins over --scale.
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        for (int i = 1; i + 1 < argc; ++i)
            if (QByteArray(argv[i]) == "--scale")
                qputenv("QT_SCALE_FACTOR", argv[i + 1]);
    }
    QApplication app(argc, argv);
    const Options options = parse(app.arguments());
    QTextStream err(stderr);
    if (!QDir().mkpath(options.folder)) {
        err << "cannot create " << options.folder << "\n";
        return 1;
    }

    // A widget, so it can only be built once the QApplication exists.
    M_Degit cell;
    const auto save = [&](const Sheet& sheet, const QString& name) {
        const QString path = QDir(options.folder).filePath(name);
        // The cell's own ratio is the sheet's scale, which keeps the layout in step with the
        // pictures it delivers.
        if (!SavePicture(zoomed(sheet.render(cell.devicePixelRatioF()), options.zoom), path)) {
            err << "cannot write " << path << "\n";
            return false;
        }
        QTextStream(stdout) << path << "\n";
        return true;
    };

    bool ok = true;
    for (qint16 style = 0; style < 3; ++style) {
        Sheet sheet;
        const QString face = SegmentFace::faceName(SegmentFace::faceForStyle(style));
        for (bool bold : { true, false }) {
            for (qint16 size : { 3, 0, 1, 2 }) {
                cell.setDegitBold(bold);
                cell.setDegitStyle(style);
                cell.setDegitSize(size);
                for (const char* text : { "01234", "56789", "8888", "-12", "AbCd", "EFHL", "PUny" }) {
                    // At least four places, more if the text is longer: "-12" gets 4 and "01234"
                    // gets 5.
                    cell.setKeta(qint16(std::max<qsizetype>(4, qstrlen(text))));
                    cell.setValue(QString::fromLatin1(text));
                    sheet.add(QStringLiteral("%1 %2 size %3: %4")
                                  .arg(face, bold ? QStringLiteral("bold") : QStringLiteral("thin"))
                                  .arg(size)
                                  .arg(QLatin1String(text)),
                        cell.surface());
                }
            }
        }
        // save() stands first so that it runs even after an earlier failure; with ok in front, the
        // remaining sheets would be skipped.
        ok = save(sheet, QStringLiteral("style%1-%2.png").arg(style).arg(face)) && ok;
    }

    // The fare cells' colours on a dark panel and the zero display modes.
    Sheet modes;
    // The loops above leave the cell thin and at size 2, so both are set again here.
    cell.setDegitBold(true);
    cell.setDegitSize(0);
    cell.setKeta(4);
    for (qint16 style = 0; style < 3; ++style) {
        cell.setDegitStyle(style);
        const QString face = SegmentFace::faceName(SegmentFace::faceForStyle(style));
        for (qint16 mode = 0; mode < 4; ++mode) {
            // 0, -1 and an empty value go through each mode, with 120 as an ordinary number to
            // compare against.
            for (const QVariant& value : { QVariant::fromValue<qint16>(0), QVariant::fromValue<qint16>(-1),
                     QVariant(), QVariant::fromValue<qint16>(120) }) {
                cell.setZeroMode(mode);
                cell.setValue(value);
                modes.add(QStringLiteral("%1 ZeroMode %2: %3").arg(face).arg(mode).arg(describe(value)),
                    cell.surface());
            }
        }
        // Comes after the style's last mode, so its picture closes that style's block of rows.
        cell.ResetDegit(true);
        modes.add(QStringLiteral("%1 lamp test").arg(face), cell.surface());
    }
    ok = save(modes, QStringLiteral("zero-modes.png")) && ok;

    Sheet colours;
    // The previous sheet ended in mode 3. Bold and the four places are still set and are meant to
    // carry over, as 1230 fills all four.
    cell.setZeroMode(0);
    for (qint16 style = 0; style < 3; ++style) {
        cell.setDegitStyle(style);
        // The colours stay on the cell from here on, so this sheet has to follow those drawn in
        // its initial colours.
        cell.setBackColor(bgrFromRgb(16, 16, 16));
        cell.setBaseForeColor(bgrFromRgb(48, 40, 24));
        cell.setDegitForeColor(bgrFromRgb(255, 170, 0));
        for (qint16 size : { 0, 1 }) {
            cell.setDegitSize(size);
            cell.setValue(QVariant::fromValue<qint32>(1230));
            colours.add(QStringLiteral("%1 size %2 on a dark panel")
                            .arg(SegmentFace::faceName(SegmentFace::faceForStyle(style)))
                            .arg(size),
                cell.surface());
        }
    }
    ok = save(colours, QStringLiteral("dark-panel.png")) && ok;
    // One sheet that could not be written is enough for exit code 1, though the others are still
    // on disk.
    return ok ? 0 : 1;
}
