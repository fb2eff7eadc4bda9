#include "controls/DegitFrame.h"

void renderDegitFrame(QImage& image, const DegitFrame&) { image.fill(Qt::gray); }
