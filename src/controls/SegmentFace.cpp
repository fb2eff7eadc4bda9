#include "controls/SegmentFace.h"

namespace SegmentFace {
Face faceForStyle(int degitStyle) { return degitStyle == 1 ? Face::Slim : degitStyle == 2 ? Face::Rounded : Face::Classic; }
QString faceName(Face) { return QStringLiteral("M_DegitA"); }
DigitMetrics digitMetrics(int) { return { 13, 20, 18, 24.0 }; }
SegmentMask segmentMask(QChar) { return 0; }
Layout layout(Face, int, int, bool) { return {}; }
QPainterPath segmentPath(Face, Segment, int, int, bool) { return {}; }
QRect segmentBounds(Face, Segment, int, int, bool) { return {}; }
} // namespace SegmentFace
