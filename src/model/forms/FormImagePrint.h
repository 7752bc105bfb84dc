#pragma once
// Prints a window as the user sees it: its image, scaled to fit the page, on the printer
// the user chooses in the print dialog (nothing when the dialog is cancelled).
class QWidget;

void PrintFormImage(QWidget& form);
