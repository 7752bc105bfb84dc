#pragma once
// The titles of a program grid's columns: the display label of each field whose program
// table gives one, the field's name for the others.
class TPrgGridModel;
class TTable;
class tEcrPrg;

// The grid shows the table's rows; the program is the one whose definition names the
// labels (nothing changes for a program without a definition).
void ShowFieldLabels(TPrgGridModel& model, TTable& table, const tEcrPrg* program);
