#pragma once
#include <QVariant>

// Whether a variant holds a number of any width (booleans included), as the
// controls' values and persisted properties count them; texts never do.
bool isNumberVariant(const QVariant& v);
