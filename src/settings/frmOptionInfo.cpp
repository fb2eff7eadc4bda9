#include "settings/frmOption.h"

// Filled in with the settings file: the dialog's part of the settings record.
void frmOption::GetOptionInfo() { }
void frmOption::SetOptionInfo() { }
