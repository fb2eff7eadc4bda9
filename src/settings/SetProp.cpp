#include "settings/frmOption.h"

void frmOption::SetProp() { }
