#pragma once
// Register program 2, the keyboard: 5 levels of 120 key positions, each holding a function
// key of the catalogue or a PLU number (a look-up being 999000 + its code). The register
// sends and takes the 600 keys as one block of 3-byte records, level 1 key 1 first; its
// count byte is 5 (the levels), not the record count:
//   function key   FF, then the function number in 2 BCD bytes (FF FF reads 65535)
//   PLU key        the PLU number in 3 BCD bytes (so never FF first)
// The local table keeps, beside "Function" and "Value", the look of each key in the
// graphical keyboard editor (button type, caption, colours, font, picture); only
// "Function" and "Value" travel. A receive resets the look: the colour by the key's
// function range, a white caption font, no caption and no picture.
//
// The register has no position without a key: its dead key is the function "Inactive"
// (kInactive). The keyboard editor stores a position it leaves empty as that key without a
// button (kNoButton); a receive, which resets every key's look, shows it as any other
// received key: a single button in the colour of its function's range.
//
// The Keyboard and the Keyboard Layout programs are this one table, apart from their
// names, their local tables and the caption font sizes they write (FontSizes).
//
// Each row goes out at its own place, 120 x (Level - 1) + Key Number - 1: a position
// without a row goes as a free key (PLU 0), and a row whose level or key number has no
// place on the keyboard stops the send before the block leaves. The keyboard program is
// one block: a further block with records in it fails the receive, and the table stays as
// it was.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000KbdTable : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000KbdTable)

public:
  static constexpr int kLevels = 5;
  static constexpr int kKeysPerLevel = 120;
  static constexpr int kKeys = kLevels * kKeysPerLevel;
  static constexpr int kCountByte = 5;

  // The button types of the editor; -1 a position covered by a larger button or left
  // empty.
  static constexpr int kNoButton = -1;
  static constexpr int kInactive = 12; // the function of a position without a key
  static constexpr qint64 kFunctionNone = 65535; // the register's FF FF in a function key
  static constexpr qint64 kLargestFunction = 9999; // what a function key's two BCD bytes hold
  static constexpr qint64 kGrey = 0x808080;    // the colour of a new key
  static constexpr qint64 kBlack = 0;          // the caption colour of a new key
  static constexpr qint64 kWhite = 0x02FFFFFF; // the caption colour of a received key
  static constexpr const char* kFontName = "Arial";

  // The caption font size in points of a new table's keys and of received keys.
  struct FontSizes {
    int preFill;
    int decode;
  };
  virtual FontSizes KeyFontSizes() const = 0;

  explicit tEcrPrgCrs3000KbdTable(TBlank blank) : tEcrPrgCrs3000Table(blank) {}

  // The place of a key in the register's block, 0-599; -1 when the keyboard has none.
  static int KeyPlace(qint64 level, qint64 keyNumber);

  // The record says its own form: FF first is a function key (layout 0), else a PLU (1).
  int DecodeVariant(const TEcrBlock& buffer, int position) const override;
  int EncodeVariant(const QList<QVariant>& values) const override;
  bool VariantByRecord() const override { return true; }
  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;
  void EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) override;
  void EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) override;
  void DecodeBlock(TTable& table, const TEcrBlock& buffer) override;
  void PreFillTable(TTable& table) override;
  // A key stands on one of the 5 levels at one of its 120 places.
  QList<PrgRangeRule> FieldRules() const override;
  // A function key's value is what its two BCD bytes carry, 0 to 9999, or the register's
  // FF FF.
  QString RowRefusal(TTable& table) const override;
  // A function key typed is a key of the catalogue (or the FF FF the row holds).
  QString TypedRowRefusal(TTable& table) const override;

protected:
  // The definition both programs share, under their own name and table.
  static PrgTableDef KeyboardDefinition(const char* name, const char* tableName);

private:
  // The look of a key: its colour, a caption in Arial of the colour and size, single
  // button, no caption text of its own, no picture.
  static void SetLook(TTable& table, qint64 colour, qint64 fontColour, int fontSize);
  void EncodeKeys(TEcrBlock& buffer, TTable& table, int& places);
};
