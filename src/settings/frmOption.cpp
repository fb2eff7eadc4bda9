/*
 * Gives an options dialog whose build, load and click steps do nothing and whose page queries
 * return fixed numbers. The only thing it takes in is the set of custom colours. Both ways a user
 * closes a dialog are turned down here, so it stays open until code hides or destroys it, or ends
 * it through accept() or done().
 */
#include "settings/frmOption.h"

#include <QAbstractButton>
#include <QCloseEvent>

frmOption::frmOption(QWidget* parent)
    : QDialog(parent)
{
}

frmOption::~frmOption() = default;

void frmOption::GetBtnColor(ColourButton*) { }
QString frmOption::GetPathString(const QString&) { return {}; }
void frmOption::AddComboItem() { }
qint32 frmOption::SetPlgin(QString&) { return 0; }
// The extent is part of the type, so a fixed array of another length than 17 does not compile.
void frmOption::setCustomColors(std::span<quint32, 17> colors) { customColors_ = colors; }
int frmOption::currentPage() const { return 0; }
int frmOption::currentSoundPage() const { return 1; }
void frmOption::Option1_Click(int) { }
void frmOption::Option5_Click(int) { }
void frmOption::Command3_Click(int) { }
void frmOption::Command10_Click(int) { }
void frmOption::cmdSelectSound_Click(int) { }
void frmOption::Command6_Click(int) { }
void frmOption::Command1_Click() { }
void frmOption::Command11_Click() { }
void frmOption::Command7_Click() { }
void frmOption::Command4_Click() { }
void frmOption::setOptionValue(QAbstractButton*, bool) { }
void frmOption::setFolderOpener(FolderOpener) { }
void frmOption::reject() { }
// An ignored close event leaves the window open; Escape goes through reject() instead, which is
// why that is overridden too.
void frmOption::closeEvent(QCloseEvent* event) { event->ignore(); }
void frmOption::buildDialog() { }
void frmOption::buildPage0(QWidget*) { }
void frmOption::buildPage1(QWidget*) { }
void frmOption::buildPage2(QWidget*) { }
void frmOption::buildPage3(QWidget*) { }
void frmOption::buildPage4(QWidget*) { }
void frmOption::buildPage5(QWidget*) { }
void frmOption::connectRules() { }
void frmOption::connectChoices() { }
void frmOption::Form_Load() { }
void frmOption::refreshPreview() { }
void frmOption::applyPanelChoiceRule() { }
