/*
 * Keeps a table of the aligned grid's stored properties, each with the size of its entries, a
 * writer that turns the model's attribute tables into entries, and a reader that applies one entry
 * through the model's setters. TAlignGridStore answers from this table: Names and EntrySize list
 * it, while Written and Entries give what a save would hold now. Read checks each entry's size and
 * leading indices before applying it. "Cells" is handled by name instead: its texts come from the
 * model on writing, and on reading they wait in cells_ until Loaded puts them into the grid, so
 * Loaded must follow every Read.
 */
#include "widgets/lists/core/TAlignGridStore.h"

#include "widgets/lists/core/TAlignGridModel.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {
using Entry = TAlignGridStore::Entry;
using Writer = std::function<QList<Entry>(const TAlignGridModel&)>;
using Reader = std::function<void(TAlignGridModel&, const Entry&)>;

// A null write marks a read-only property (the Color ones). "Cells" has neither a writer nor a
// reader, being handled by name.
struct StoredProperty {
  Writer write; // nothing for a property that is read only
  Reader read;
};

// A property's name, the number of values its entries hold, and how it is written and read
// ("Cells" has its own way, through the texts kept until the grid is loaded).
struct PropertyDef {
  QString name;
  // size counts every value of an entry, leading indices included. FontCell is 7: a column and a
  // row plus the five font values.
  int size;
  StoredProperty how;
};

// Alpha is dropped. QColor(0, 0, 128) packs to 128 << 16 = 8388608.
qint64 StoredColor(const QColor& color) { return color.red() | (color.green() << 8) | (qint64(color.blue()) << 16); }
// Only the low three bytes count, so 8388608 unpacks to red 0, green 0, blue 128.
QColor ColorStored(qint64 value) {
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The brush styles by their stored ordinals: solid, clear, horizontal, vertical, forward
// and backward diagonal, cross, diagonal cross.
constexpr Qt::BrushStyle kBrushStyles[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
                                           Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
constexpr int kBrushStyleCount = int(sizeof(kBrushStyles) / sizeof(kBrushStyles[0]));
// Converts a point size to pixels when the font has no pixel size: 12 points give 12 * 96 / 72 =
// 16 pixels.
constexpr int kPixelsPerInch = 96;

// Font styles as the stored set's bits.
enum FontStyleBit { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };

// Five values are written: colour, the pixel height negated, family, pitch (2 for fixed pitch,
// else 0) and the style bits. A bold italic font stores style 3.
Entry FontValues(const TMyFont& font) {
  const QFont& f = font.Font();
  const int pixels = f.pixelSize() > 0 ? f.pixelSize() : int(std::lround(f.pointSizeF() * kPixelsPerInch / 72.0));
  const int style = (f.bold() ? kBold : 0) | (f.italic() ? kItalic : 0) | (f.underline() ? kUnderline : 0) |
                    (f.strikeOut() ? kStrikeOut : 0);
  return {QVariant(StoredColor(font.Color())), QVariant(-pixels), QVariant(f.family()), QVariant(f.fixedPitch() ? 2 : 0),
          QVariant(style)};
}

// at is the index of the colour in v: 2 in a cell entry, 1 in a line entry. The font starts from
// its current QFont, so anything the entry does not hold stays as it was. The height's sign is
// ignored and 0 keeps the current size; only the low byte of the style counts.
void ApplyFont(TMyFont& font, const Entry& v, int at) {
  QFont f = font.Font();
  if (const int height = std::abs(v[at + 1].toInt()); height > 0)
    f.setPixelSize(height);
  f.setFamily(v[at + 2].toString());
  f.setFixedPitch(v[at + 3].toInt() == 2);
  const int style = v[at + 4].toInt() & 0xFF;
  f.setBold(style & kBold);
  f.setItalic(style & kItalic);
  f.setUnderline(style & kUnderline);
  f.setStrikeOut(style & kStrikeOut);
  font.Assign(f, ColorStored(v[at].toLongLong()));
}

// The brush style is searched in kBrushStyles; a style not found is written as 0, the solid
// ordinal.
Entry BrushValues(const TMyBrush& brush) {
  int style = 0;
  while (style < kBrushStyleCount && kBrushStyles[style] != brush.Style())
    ++style;
  return {QVariant(StoredColor(brush.Color())), QVariant(style < kBrushStyleCount ? style : 0)};
}

// The colour is always set, while an ordinal outside the table leaves the style as it was.
void ApplyBrush(TMyBrush& brush, const Entry& v, int at) {
  brush.SetColor(ColorStored(v[at].toLongLong()));
  const int style = v[at + 1].toInt();
  if (style >= 0 && style < kBrushStyleCount)
    brush.SetStyle(kBrushStyles[style]);
}

// The entries of a cell list (columns outer, rows inner) and of a column or row list,
// within the grid; values() gives an entry's values, nothing for one not written.
template <class E, class F> QList<Entry> CellEntries(const TGridCellList<E>& list, const TAlignGridModel& m, F values) {
  // Cells beyond the grid's current counts are left out, as are entries whose values come back
  // empty. Each written entry is the column, the row, then the values.
  QList<Entry> out;
  list.ForEach([&](int col, int row, const E& entry) {
    if (col >= m.ColCount() || row >= m.RowCount())
      return;
    if (const Entry v = values(entry); !v.isEmpty())
      out << Entry{QVariant(col), QVariant(row)} + v;
  });
  return out;
}

// count is ColCount for column lists and RowCount for row lists. Each entry is the index, then the
// values.
template <class E, class F> QList<Entry> LineEntries(const TGridLineList<E>& list, int count, F values) {
  QList<Entry> out;
  list.ForEach([&](int index, const E& entry) {
    if (index >= count)
      return;
    if (const Entry v = values(entry); !v.isEmpty())
      out << Entry{QVariant(index)} + v;
  });
  return out;
}

Entry AlignValues(const std::optional<TMyAlign>& a) { return {QVariant(int(*a))}; }
Entry EditValues(const std::optional<bool>& e) { return {QVariant(*e ? 1 : 0)}; }
Entry TextValues(const std::optional<QString>& t) { return {QVariant(*t)}; }
Entry SelectedValues(const std::optional<QColor>& c) { return {QVariant(StoredColor(*c))}; }
// A font or brush that is not Modified gives an empty entry, so it is not written.
Entry FontEntry(const std::unique_ptr<TMyFont>& f) { return f->Modified() ? FontValues(*f) : Entry(); }
Entry BrushEntry(const std::unique_ptr<TMyBrush>& b) { return b->Modified() ? BrushValues(*b) : Entry(); }

// An ordinal outside 0..alCenter reads as alLeft.
TMyAlign AlignOf(const QVariant& v) {
  const int ordinal = v.toInt();
  return ordinal >= 0 && ordinal <= int(TMyAlign::alCenter) ? TMyAlign(ordinal) : TMyAlign::alLeft;
}

using Attrs = TAlignGridAttrs;
using M = TAlignGridModel;

// A property kept per cell: its list, how an entry is written and how one read is taken.
template <class E, class F>
StoredProperty CellProperty(TGridCellList<E> Attrs::*list, F values,
                            std::function<void(M&, int, int, const Entry&)> take) {
  // take receives the whole entry, so it reads its own values from index 2 on.
  return {[list, values](const M& m) { return CellEntries(m.Attrs().*list, m, values); },
          [take](M& m, const Entry& v) { take(m, v[0].toInt(), v[1].toInt(), v); }};
}

template <class E, class F>
StoredProperty LineProperty(TGridLineList<E> Attrs::*list, bool columns, F values,
                            std::function<void(M&, int, const Entry&)> take) {
  // The limit comes from the grid's counts at the time of writing.
  return {[list, columns, values](const M& m) {
            return LineEntries(m.Attrs().*list, columns ? m.ColCount() : m.RowCount(), values);
          },
          [take](M& m, const Entry& v) { take(m, v[0].toInt(), v); }};
}

using FontOf = TMyFont& (M::*)(int);
using BrushOf = TMyBrush& (M::*)(int);

// Font values start at index 1. The getter creates the line's font on first use, so reading an
// entry gives that line a font of its own.
StoredProperty FontLine(TGridLineList<std::unique_ptr<TMyFont>> Attrs::*list, bool columns, FontOf font) {
  return LineProperty(list, columns, &FontEntry, [font](M& m, int i, const Entry& v) { ApplyFont((m.*font)(i), v, 1); });
}

StoredProperty BrushLine(TGridLineList<std::unique_ptr<TMyBrush>> Attrs::*list, bool columns, BrushOf brush) {
  return LineProperty(list, columns, &BrushEntry, [brush](M& m, int i, const Entry& v) { ApplyBrush((m.*brush)(i), v, 1); });
}

// Read only: sets just the colour of the line's brush, creating the brush through the getter when
// needed, and keeps its style.
StoredProperty ColorLine(BrushOf brush) {
  return {nullptr,
          [brush](M& m, const Entry& v) { (m.*brush)(v[0].toInt()).SetColor(ColorStored(v[1].toLongLong())); }};
}

// Every property, in the order they are defined and written.
const std::vector<PropertyDef>& Properties() {
  // This order is the order of Names, of Written and so of the written form. "Cells" has an empty
  // entry here and is recognised by name.
  static const std::vector<PropertyDef> properties = {
      {QStringLiteral("AlignCell"), 3,
       CellProperty(&Attrs::AlignCell, &AlignValues,
                    [](M& m, int c, int r, const Entry& v) { m.SetAlignCell(c, r, AlignOf(v[2])); })},
      {QStringLiteral("AlignCol"), 2,
       LineProperty(&Attrs::AlignCol, true, &AlignValues,
                    [](M& m, int i, const Entry& v) { m.SetAlignCol(i, AlignOf(v[1])); })},
      {QStringLiteral("FixedAlignCol"), 2,
       LineProperty(&Attrs::FixedAlignCol, true, &AlignValues,
                    [](M& m, int i, const Entry& v) { m.SetFixedAlignCol(i, AlignOf(v[1])); })},
      {QStringLiteral("AlignRow"), 2,
       LineProperty(&Attrs::AlignRow, false, &AlignValues,
                    [](M& m, int i, const Entry& v) { m.SetAlignRow(i, AlignOf(v[1])); })},
      {QStringLiteral("FixedAlignRow"), 2,
       LineProperty(&Attrs::FixedAlignRow, false, &AlignValues,
                    [](M& m, int i, const Entry& v) { m.SetFixedAlignRow(i, AlignOf(v[1])); })},
      {QStringLiteral("EditCell"), 3,
       CellProperty(&Attrs::EditCell, &EditValues,
                    [](M& m, int c, int r, const Entry& v) { m.SetEditCell(c, r, v[2].toInt() != 0); })},
      {QStringLiteral("EditCol"), 2,
       LineProperty(&Attrs::EditCol, true, &EditValues,
                    [](M& m, int i, const Entry& v) { m.SetEditCol(i, v[1].toInt() != 0); })},
      {QStringLiteral("EditRow"), 2,
       LineProperty(&Attrs::EditRow, false, &EditValues,
                    [](M& m, int i, const Entry& v) { m.SetEditRow(i, v[1].toInt() != 0); })},
      {QStringLiteral("HintCell"), 3,
       CellProperty(&Attrs::HintCell, &TextValues,
                    [](M& m, int c, int r, const Entry& v) { m.SetHintCell(c, r, v[2].toString()); })},
      {QStringLiteral("Cells"), 3, {}},
      {QStringLiteral("FontCell"), 7,
       CellProperty(&Attrs::FontCell, &FontEntry,
                    [](M& m, int c, int r, const Entry& v) { ApplyFont(m.GetFontCell(c, r), v, 2); })},
      {QStringLiteral("FontCol"), 6, FontLine(&Attrs::FontCol, true, &M::GetFontCol)},
      {QStringLiteral("FontFixedCol"), 6, FontLine(&Attrs::FontFixedCol, true, &M::GetFontFixedCol)},
      {QStringLiteral("FontRow"), 6, FontLine(&Attrs::FontRow, false, &M::GetFontRow)},
      {QStringLiteral("FontFixedRow"), 6, FontLine(&Attrs::FontFixedRow, false, &M::GetFontFixedRow)},
      {QStringLiteral("BrushCell"), 4,
       CellProperty(&Attrs::BrushCell, &BrushEntry,
                    [](M& m, int c, int r, const Entry& v) { ApplyBrush(m.GetBrushCell(c, r), v, 2); })},
      {QStringLiteral("BrushCol"), 3, BrushLine(&Attrs::BrushCol, true, &M::GetBrushCol)},
      {QStringLiteral("BrushFixedCol"), 3, BrushLine(&Attrs::BrushFixedCol, true, &M::GetBrushFixedCol)},
      {QStringLiteral("BrushRow"), 3, BrushLine(&Attrs::BrushRow, false, &M::GetBrushRow)},
      {QStringLiteral("BrushFixedRow"), 3, BrushLine(&Attrs::BrushFixedRow, false, &M::GetBrushFixedRow)},
      {QStringLiteral("ColorCell"),
       3,
       {nullptr,
        [](M& m, const Entry& v) { m.SetColorCell(v[0].toInt(), v[1].toInt(), ColorStored(v[2].toLongLong())); }}},
      {QStringLiteral("ColorCol"), 2, ColorLine(&M::GetBrushCol)},
      {QStringLiteral("ColorFixedCol"), 2, ColorLine(&M::GetBrushFixedCol)},
      {QStringLiteral("ColorRow"), 2, ColorLine(&M::GetBrushRow)},
      {QStringLiteral("ColorFixedRow"), 2, ColorLine(&M::GetBrushFixedRow)},
      {QStringLiteral("SelectedColorCell"), 3,
       CellProperty(
           &Attrs::SelectedColorCell, &SelectedValues,
           [](M& m, int c, int r, const Entry& v) { m.SetSelectedColorCell(c, r, ColorStored(v[2].toLongLong())); })},
      {QStringLiteral("SelectedColorCol"), 2,
       LineProperty(&Attrs::SelectedColorCol, true, &SelectedValues,
                    [](M& m, int i, const Entry& v) { m.SetSelectedColorCol(i, ColorStored(v[1].toLongLong())); })},
      {QStringLiteral("SelectedColorRow"), 2,
       LineProperty(&Attrs::SelectedColorRow, false, &SelectedValues,
                    [](M& m, int i, const Entry& v) { m.SetSelectedColorRow(i, ColorStored(v[1].toLongLong())); })}};
  // The table is built once, on the first call.
  return properties;
}

const QString kCells = QStringLiteral("Cells");

// Searches by exact name and returns null for a name not in the table.
const PropertyDef* FindProperty(const QString& name) {
  for (const PropertyDef& def : Properties())
    if (def.name == name)
      return &def;
  return nullptr;
}

// A place is a value convertible to int that is 0 or more.
bool IsPlace(const QVariant& v) { return v.canConvert<int>() && v.toInt() >= 0; }
// A property of cells begins its entries with a column and a row, the others with one index.
bool PerCell(const QString& name) { return name.endsWith(QLatin1String("Cell")) || name == kCells; }
} // namespace

const QStringList& TAlignGridStore::Names() {
  static const QStringList names = [] {
    QStringList list;
    for (const PropertyDef& def : Properties())
      list << def.name;
    return list;
  }();
  return names;
}

// Returning 0 lets a reader tell an unknown name from a known one.
int TAlignGridStore::EntrySize(const QString& name) {
  const PropertyDef* def = FindProperty(name);
  return def ? def->size : 0;
}

// A property is listed once Read has seen its name, even if none of its entries was usable;
// read-only properties never are. A store that never read anything lists nothing.
QStringList TAlignGridStore::Written() const {
  QStringList written;
  for (const PropertyDef& def : Properties())
    if (read_.contains(def.name) && (def.how.write || def.name == kCells))
      written << def.name;
  return written;
}

// For Cells, the current grid is walked with columns outer and empty texts skipped. Other names go
// to the writer, and an unknown or read-only name gives an empty list. Whether the property was
// read is not checked here.
QList<TAlignGridStore::Entry> TAlignGridStore::Entries(const QString& name) const {
  if (name == kCells) {
    QList<Entry> texts;
    for (int col = 0; col < model_.ColCount(); ++col)
      for (int row = 0; row < model_.RowCount(); ++row)
        if (const QString text = model_.Cell(col, row); !text.isEmpty())
          texts << Entry{QVariant(col), QVariant(row), QVariant(text)};
    return texts;
  }
  const PropertyDef* def = FindProperty(name);
  return def && def->how.write ? def->how.write(model_) : QList<Entry>();
}

void TAlignGridStore::Read(const QString& name, const QList<Entry>& entries) {
  const PropertyDef* def = FindProperty(name);
  // An unknown name is not marked read, so it will not be written back.
  if (!def)
    return;
  // The name is marked before its entries are checked, so a property read with no usable entry is
  // still written later.
  read_.insert(name);
  for (const Entry& entry : entries) {
    // An entry is passed over when its size differs from the table's or its leading index is not a
    // place; the second index is checked only for per-cell properties. For EditCol, {3, 1} makes
    // column 3 editable, while {3} is skipped.
    if (entry.size() != def->size || !IsPlace(entry[0]) || (PerCell(name) && !IsPlace(entry[1])))
      continue;
    // A later stored text for the same cell replaces an earlier one in cells_.
    if (name == kCells)
      cells_[{entry[0].toInt(), entry[1].toInt()}] = entry[2].toString();
    else
      def->how.read(model_, entry);
  }
}

void TAlignGridStore::Loaded() {
  // Without a Cells property, the texts the grid has stay as they are.
  if (!read_.contains(kCells))
    return;
  // Walks the counts the grid has now, so they must already be set. A cell with no stored text is
  // emptied, and stored texts outside the grid are dropped with the clear.
  for (int col = 0; col < model_.ColCount(); ++col)
    for (int row = 0; row < model_.RowCount(); ++row) {
      const auto stored = cells_.find({col, row});
      model_.SetCell(col, row, stored == cells_.end() ? QString() : stored->second);
    }
  // read_ is kept, so Cells stays listed in Written.
  cells_.clear();
}
