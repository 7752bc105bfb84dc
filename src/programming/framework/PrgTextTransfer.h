#pragma once
// Export and Import of a program's whole table as text, as the maintenance forms offer
// them: the file is named after the table's engine name (Program ID, a point, the table
// name) with ".txt", and ".mem" for the bytes of its blob fields, in the folder
// "Program Exports" of the data folder. Exporting one table set and importing into
// another therefore needs the file renamed.
//
// An import replaces the table's rows in one transaction: a file that cannot be read, or
// a line that cannot be stored, leaves every row as it was, and the message names the
// line and what was wrong with it. Texts holding a comma, a quote or a line break are
// quoted on export; files of the older form, never quoted, still import.
//
// The caller posts its pending row before either and, after an import, reopens its own
// cursor, which does not see the rows replaced under it.
#include <QString>

class tEcrPrg;

namespace PrgTextTransfer {
// The folder "Program Exports" under the data folder.
QString ExportFolder();
// The ".txt" file of the program's table.
QString ExportFile(const tEcrPrg& program);
} // namespace PrgTextTransfer

// Writes the program's table and shows "Data exported to " and the file; returns the file.
// The table must exist (the maintenance form has it open); engine and file errors go to
// the caller.
QString PrgExportTable(tEcrPrg& program);
// Replaces the program's rows by those of its file and says how many rows it brought in.
// False when nothing changed: "Error opening import file." for a file that is not there or
// cannot be read; a file without rows is refused as such; a line that could not be stored
// refuses the import, the message naming the line and its fault. What a line must give is
// PrgImportCheck's.
bool PrgImportTable(tEcrPrg& program);
