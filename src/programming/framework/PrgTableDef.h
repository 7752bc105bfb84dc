#pragma once
// One CRS 3000 program table written as data: its constants, its record as EcrLayout
// columns (local-only fields, such as the number, are columns without a place), the rule
// that numbers received records, its indexes and its forms. tEcrPrgCrs3000Table derives
// from it everything a program table class states: the getters, the table definition,
// the declaration for the table check, the pre-fill, the record codec and the numbering.
#include "model/EcrLayout.h"
#include "model/tEcrPrgCaps.h"
#include "platform/engine/TableDef.h"

#include <span>

// The forms of a table, by class name ("" or nullptr for none); the form registry
// builds them.
struct PrgTableForms {
  const char* maint = nullptr;
  const char* detail = nullptr;
  const char* print = nullptr; // the listing
};

// A field's display label: the title a grid shows over the field's column in place of the
// field's name.
struct PrgFieldLabel {
  const char* field;
  const char* label;
};

struct PrgTableDef {
  int code = 0;
  const char* name = "Undefined";
  tEcrPrgCapSet caps{tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgReceive, tEcrPrgCaps::EcrPrgMaint};
  const char* tableName = nullptr; // nullptr: the class name
  int recordsPerBlock = 1;
  int firstBlock = 1;
  int lastBlock = 32767;
  int blockOffset = 0; // bytes of a shared block before this table's records
  int restSize = 0;    // data bytes of a received block that are not this table's records
  int initialRows = 0;
  // How many records the register holds of the table where its program fixes that (300
  // function keys): a receive that brings fewer fails and stores nothing. 0 where nothing
  // fixes the count: the register sends what it has of a table its memory allocation
  // sizes (its allocation is only the room for them), and it may send fewer keyboard keys,
  // macros, price schedules or messages than it has places for.
  int heldRecords = 0;
  // What a receive that brings fewer calls the records, where the program's name would not
  // say it (a chain's head named after the chain); nullptr: the program's name.
  const char* heldName = nullptr;
  PrgTableForms forms;
  const char* nextClass = nullptr; // the next table of a chain
  int countByte = 0;               // byte 1 of a sent block when not the record count; 0: the count
  // The register keeps the table in fixed slots, firstBlock..lastBlock full of records:
  // every slot is sent, a slot without a row as zero bytes.
  bool fixedSlots = false;
  // With fixed slots, the register's records when its last block is only partly full of
  // them (the rest of the transfer follows in the next block); 0: the blocks' records.
  int slots = 0;
  // The field that holds the record's register number: records a block x (block ordinal
  // - first block) + index in the block + firstNumber, the record's place in the program.
  // nullptr for a table without numbers.
  const char* numberField = nullptr;
  int firstNumber = 1; // the number of the first record (0 where the register counts from 0)
  EcrLayout layout;
  QList<TIndexDef> indexes;
  // The display labels of the fields that have one; every other field shows its name.
  std::span<const PrgFieldLabel> labels;
  // The fields the table holds only for another family of ROM versions that keeps it under
  // the same Program ID: this family's record does not carry them, and its own list of
  // fields ends before them (they stand last in the table).
  std::span<const char* const> othersFields;
  // Fields that keep what the register sent where the table's own fields show only the
  // program's reading of it (a price schedule's ends). They stand last; no window shows
  // them, and an import also takes a line without them: its row then keeps nothing.
  std::span<const char* const> keptFields;

  int RecordSize() const { return layout.RecordSize(0); }
  TTableDef Table(const QString& localName) const { return {localName, layout.FieldDefs(), indexes}; }
};

namespace PrgTableIndexes {
// The unique primary index on one field.
inline TIndexDef Primary(const char* field) { return {QString(), {QString::fromLatin1(field)}, true, true}; }
// A secondary index on one field, named after it, that ignores case.
inline TIndexDef CaseInsensitive(const char* field) {
  TIndexDef index{QString::fromLatin1(field), {QString::fromLatin1(field)}};
  index.caseInsensitive = true;
  return index;
}
} // namespace PrgTableIndexes
