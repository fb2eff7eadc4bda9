/*
 * Keeps the dialog's owner, digit setting and initial zero mode, and reports that mode back
 * unchanged, with 0 for the other settings. Call_dlg100 returns 0 without creating a dialog or
 * touching its reference arguments.
 */
#include "platform/Dlg100.h"

namespace {
// A local static exists from its first use, whatever the initialisation order of other files.
Dlg100PreviewRenderer& previewRenderer()
{
    static Dlg100PreviewRenderer renderer;
    return renderer;
}
} // namespace

void setDlg100PreviewRenderer(Dlg100PreviewRenderer renderer) { previewRenderer() = std::move(renderer); }

Dlg100::Dlg100(QWidget* owner, qint16 keta, qint16 zeroMode, qint16, qint16)
    : QDialog(owner)
    , owner_(owner)
    , keta_(keta)
    , initialZeroMode_(zeroMode)
{
}

qint16 Dlg100::zeroMode() const { return initialZeroMode_; }
qint16 Dlg100::shift() const { return 0; }
qint16 Dlg100::fillZero() const { return 0; }
void Dlg100::updatePreviews() { }

qint32 Call_dlg100(QWidget*, qint16, qint16&, qint16&, qint16&) { return 0; }
