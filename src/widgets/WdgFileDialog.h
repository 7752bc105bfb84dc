#pragma once
// Where the program's file dialogs open: in the folder of the last file chosen in any of
// them during this run, or in the user's home before the first choice (and when that folder
// is gone), never in the program's working folder.
#include <QString>

class QFileDialog;

namespace WdgFileDialog {
// The folder the next file dialog opens in.
QString StartFolder();
// Makes the folder of a chosen file the start folder (an empty name changes nothing).
void Remember(const QString& chosenFile);
// A name typed without an extension takes the extension of the kind of file chosen in the
// dialog, as desktop save dialogs add it ("Excel CSV File (*.csv)" adds ".csv"); a kind of
// several extensions or of any file adds the dialog's default suffix as it is when this is
// called ("txt" stays the default).
void SuffixFollowsChosenKind(QFileDialog& dialog);
// Runs the dialog in the start folder, with `name` (a bare file name) offered; the chosen
// file, whose folder becomes the start folder, or empty when the user cancels.
QString Ask(QFileDialog& dialog, const QString& name = {});
} // namespace WdgFileDialog
