#pragma once
// The text export and import of one program table, as its maintenance windows offer
// them: the files are named after the table's engine name (Program ID, a point, the
// table name) with ".txt" (and ".mem" for blob bytes), in the folder "Program Exports"
// under the data folder. Kept in one place so that the windows do not depend on how the
// text files are written.
#include <QString>

namespace PrgTableText {
QString ExportFolder();
// Writes the whole table; answers the path of the ".txt" file.
QString Export(const QString& engineTableName);
// Replaces the table's rows by the file's; the table must not be open in a cursor that
// is editing. Raises when the file is missing or cannot be read.
void Import(const QString& engineTableName);
} // namespace PrgTableText
