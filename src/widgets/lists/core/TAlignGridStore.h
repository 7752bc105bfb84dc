#pragma once
// The aligned grid's stored properties: what a grid read from a saved form carries of its
// attribute tables and texts, property by property ("AlignCell" ... "SelectedColorRow", in
// the order Names() gives, which is the order they are defined and written in). Each entry
// is the list of values the property keeps for one cell, column or row:
//   AlignCell, EditCell                    column, row, alignment ordinal / permission 0-1
//   AlignCol, FixedAlignCol, EditCol ...   column (or row), ordinal / permission
//   HintCell, Cells                        column, row, text
//   FontCell / FontCol ...                 column, row (or the one index), then Color,
//                                          Height, Name, Pitch, Style of the font
//   BrushCell / BrushCol ...               the index(es), Color, Style ordinal
//   ColorCell / ColorCol ...               the index(es), colour (read only: never written)
//   SelectedColorCell / Col / Row          the index(es), colour
// Colours are integers with red in the low byte, then green, then blue.
//
// A property is written only when it was read (its flag): attributes given at run time are
// never written. Written entries walk columns 0..ColCount-1 outer, rows 0..RowCount-1
// inner, and only entries given (fonts and brushes only when changed since they were made).
// Reading replaces the entry of each cell, column or row read; "Cells" waits in a list of
// its own until Loaded() gives every cell its stored text, or an empty one. The bytes of
// these properties are TAlignGridForm's.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <utility>

class TAlignGridModel;

class TAlignGridStore {
public:
  using Entry = QVariantList;

  explicit TAlignGridStore(TAlignGridModel& model) : model_(model) {}

  static const QStringList& Names();
  // The number of values an entry of the property holds; 0 for a name that is none.
  static int EntrySize(const QString& name);
  // The properties that would be written now, in definition order.
  QStringList Written() const;
  // The entries a property is written with, as the grid holds them now.
  QList<Entry> Entries(const QString& name) const;
  // Takes the entries of a property read from a saved form. An entry of the wrong form, or
  // a property of another name, is passed over.
  void Read(const QString& name, const QList<Entry>& entries);
  // After a form was read: every cell's text as stored (empty where none was), and the
  // stored texts let go.
  void Loaded();

private:
  TAlignGridModel& model_;
  QSet<QString> read_;
  std::map<std::pair<int, int>, QString> cells_;
};
