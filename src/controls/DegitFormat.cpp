#include "controls/DegitFormat.h"

namespace DegitFormat {
std::optional<double> numberOf(const QVariant&) { return std::nullopt; }
bool equalsNumber(const QVariant&, double) { return false; }
bool equalsEmptyText(const QVariant&) { return false; }
QVariant applyZeroMode(const QVariant& v, int) { return v; }
QVariant applyFillZero(const QVariant& v, int) { return v; }
QString textForm(const QVariant& v) { return v.toString(); }
QString shownText(const QVariant& value, int, int, int, int) { return value.toString(); }
} // namespace DegitFormat
