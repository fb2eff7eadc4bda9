#pragma once

class frmCtl;

// Builds Frame6: the two scrolling sliders with their captions and readouts,
// and the late-night fare check box, filling the console's members. Each
// slider holds its larger value at the left end.
void buildSliderFrame(frmCtl& console);
