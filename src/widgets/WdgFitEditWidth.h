#pragma once
// A window's edit no narrower than the text it shows, where its layout would squeeze it
// (a received 26777215 in a box sized for six digits); back to its own minimum for a text
// that fits. A grid's cell editor keeps the cell's width.
#include <QString>

class QLineEdit;

void WdgFitEditWidth(QLineEdit& edit, const QString& text);
