// An entry field's value of every type: its size, its bytes read and written, a text taken as
// the value, the checks of dates, times and characters, and the range records with the stored
// form of the report-option windows ("RangeHigh", "RangeLow"), byte for byte.
#include "EntryFieldFixture.h"
#include "PictureFieldDouble.h"

#include "widgets/core/WdgExceptions.h"
#include "widgets/values/WdgValueBytes.h"

namespace entryfieldtest {
namespace {
using S = TWdgDataSubtype;
// Each int is cast to char, so values from 128 to 255 still land as the same byte; the tests spell
// stored records and value buffers byte for byte with it.
QByteArray Bytes(std::initializer_list<int> bytes) {
  QByteArray out;
  for (int b : bytes) out.append(char(b));
  return out;
}

// The picture fields it makes are children of the dialog, so the fixture's dialog frees them and
// the tests never delete them.
class EntryFieldValue : public EntryFieldTest {
protected:
  // A picture field of the subtype, with the picture given (for a date or time: the regional
  // mask with a four-digit year, or without seconds).
  PictureField* Picture(S subtype, const QString& picture) {
    auto* field = new PictureField(&dialog);
    // The type code goes in first and the subtype's default range after it; the picture is set
    // only once the field has its type.
    field->UseSubtype(subtype);
    field->SetPicture(picture);
    return field;
  }
  // Both masks come from the regional settings in force, so the date and time texts below follow
  // that desktop's form.
  static QString DateMask() { return RegionalSettings().DateMask(true); }
  static QString TimeMask() { return RegionalSettings().TimeMask(false); }
};

// One row per numeric type with the byte count its value must take.
struct NumericSizeCase {
  TNumericDataType type;
  int size;
};

TEST_F(EntryFieldValue, EveryTypeHasItsDataSize) {
  const NumericSizeCase cases[] = {
      {nftLongInt, 4}, {nftWord, 2}, {nftInteger, 2}, {nftByte, 1},   {nftShortInt, 1},
      {nftReal, 6},    {nftExtended, 10}, {nftDouble, 8}, {nftSingle, 4}, {nftComp, 8},
  };
  // One field is reused and switched to each type in turn; the streamed type names the failing
  // row.
  for (const NumericSizeCase& c : cases) {
    dialog.to->SetDataType(c.type);
    EXPECT_EQ(dialog.to->DataSize(), c.size) << c.type;
  }
  // Both string pictures have five characters and take six bytes; with the literal of "AA-AA"
  // stripped only its four placeholders count, and the size drops by one to 5.
  EXPECT_EQ(Picture(S::String, QStringLiteral("XXXXX"))->DataSize(), 6);
  PictureField* stripped = Picture(S::String, QStringLiteral("AA-AA"));
  EXPECT_EQ(stripped->DataSize(), 6);
  stripped->SetOptions(stripped->Options() | efoStripLiterals);
  EXPECT_EQ(stripped->DataSize(), 5);  // the literal is no part of the value
  // Char, Boolean and YesNo values each fit in a single byte.
  for (S subtype : {S::Char, S::Boolean, S::YesNo}) EXPECT_EQ(Picture(subtype, QStringLiteral("X"))->DataSize(), 1);
  // A date and a time each take four bytes, the same size the value buffers in the later tests
  // hold.
  EXPECT_EQ(Picture(S::Date, DateMask())->DataSize(), 4);
  EXPECT_EQ(Picture(S::Time, TimeMask())->DataSize(), 4);
}

TEST_F(EntryFieldValue, TheReportOptionsByteFieldStoresItsRangeAsTheseBytes) {
  // The record is ten bytes long; for a Byte field the limit sits in the first byte and the other
  // nine stay zero, so 255 gives 0xff then nine zeros.
  EXPECT_EQ(dialog.from->RangeHigh(), Bytes({0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(dialog.from->RangeLow(), QByteArray(10, '\0'));
  EXPECT_TRUE(dialog.from->StoresRange());
  // 24 is 0x18, which is why the expected record starts with 0x18.
  dialog.from->SetRange(0, 24);  // the time-period window
  EXPECT_EQ(dialog.from->RangeHigh(), Bytes({0x18, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  // Writing the record sets the integer limit too, read back both as a number and as text.
  dialog.to->SetRangeHigh(Bytes({0x18, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(dialog.to->RangeHi(), 24);
  EXPECT_EQ(dialog.to->RangeHiText(), QStringLiteral("24"));
  // A record of nine or of eleven bytes is refused with an exception; the next check shows the
  // refused writes left the high limit at 24.
  EXPECT_THROW(dialog.to->SetRangeHigh(QByteArray(9, '\0')), EWdgException);
  EXPECT_THROW(dialog.to->SetRangeLow(QByteArray(11, '\0')), EWdgException);
  EXPECT_EQ(dialog.to->RangeHi(), 24);
  // String and yes/no picture fields keep no range record at all.
  EXPECT_FALSE(Picture(S::String, QStringLiteral("XX"))->StoresRange());
  EXPECT_FALSE(Picture(S::YesNo, QStringLiteral("Y"))->StoresRange());
}

// One row per real type: its default low and high records and the text its high limit reads back
// as.
struct RealRangeCase {
  TNumericDataType type;
  QByteArray low;
  QByteArray high;
  const char* highText;
};

TEST_F(EntryFieldValue, RealRangesAreStoredAsTheirRecordsAndTheirTextsReadBack) {
  const RealRangeCase cases[] = {
      {nftReal, Bytes({0xff, 0x67, 0x3c, 0x9e, 0xc9, 0xff, 0, 0, 0, 0}), Bytes({0xff, 0x67, 0x3c, 0x9e, 0xc9, 0x7f, 0, 0, 0, 0}),
       "1.7E+38"},
      {nftExtended, Bytes({0xe1, 0x75, 0x58, 0x7f, 0xed, 0x2a, 0xb1, 0xec, 0xfe, 0xff}),
       Bytes({0xe1, 0x75, 0x58, 0x7f, 0xed, 0x2a, 0xb1, 0xec, 0xfe, 0x7f}), "1.1E+4932"},
      {nftDouble, Bytes({0x73, 0xb2, 0xdb, 0xb9, 0x83, 0x89, 0x16, 0xf2, 0xfe, 0xc3}),
       Bytes({0x73, 0xb2, 0xdb, 0xb9, 0x83, 0x89, 0x16, 0xf2, 0xfe, 0x43}), "1.7E+308"},
      {nftSingle, Bytes({0xd2, 0x68, 0xfd, 0x66, 0x3c, 0x9e, 0xc9, 0xff, 0x7e, 0xc0}),
       Bytes({0xd2, 0x68, 0xfd, 0x66, 0x3c, 0x9e, 0xc9, 0xff, 0x7e, 0x40}), "3.4E+38"},
      {nftComp, Bytes({0x00, 0x00, 0x30, 0x3b, 0x83, 0xee, 0x59, 0xff, 0x3d, 0xc0}),
       Bytes({0x00, 0x00, 0x30, 0x3b, 0x83, 0xee, 0x59, 0xff, 0x3d, 0x40}), "9.2E+18"},
  };
  // Switching the type resets the range to the type's own; writing each limit's text back must
  // rebuild the very same ten bytes, so the text form loses nothing the record holds.
  for (const RealRangeCase& c : cases) {
    dialog.to->SetDataType(c.type);
    EXPECT_EQ(dialog.to->RangeLow(), c.low) << c.type;
    EXPECT_EQ(dialog.to->RangeHigh(), c.high) << c.type;
    EXPECT_EQ(dialog.to->RangeHiText(), QString::fromLatin1(c.highText)) << c.type;
    dialog.to->SetRangeHiText(dialog.to->RangeHiText());
    dialog.to->SetRangeLoText(dialog.to->RangeLoText());
    EXPECT_EQ(dialog.to->RangeHigh(), c.high) << c.type;
    EXPECT_EQ(dialog.to->RangeLow(), c.low) << c.type;
  }
  // The loop ends on Comp, so 1e19 is tested against a Comp field; the refused text leaves the
  // record of the last row unchanged.
  EXPECT_THROW(dialog.to->SetRangeHiText(QStringLiteral("1e19")), EInvalidRangeValue);  // beyond a Comp
  EXPECT_EQ(dialog.to->RangeHigh(), cases[4].high);
}

TEST_F(EntryFieldValue, EqualStoredLimitsBecomeTheTypesRangeWhenTheFieldIsMade) {
  auto* field = new TWdgNumericField(&dialog);
  field->SetDataType(nftByte);
  // Both limits are written as zero records, and before the field is shown RangeHi still reads 0;
  // showing it turns the equal limits into the Byte range 0..255.
  field->SetRangeHigh(QByteArray(10, '\0'));
  field->SetRangeLow(QByteArray(10, '\0'));
  EXPECT_EQ(field->RangeHi(), 0);
  field->show();
  EXPECT_EQ(field->RangeHi(), 255);
  EXPECT_EQ(field->RangeLo(), 0);
}

struct StartCase {
  const char* name;
  TNumericDataType type;
  int32_t low, high;
  bool valueGiven;  // a value of 15 set before the field is shown
  const char* shown;
};

// The start value depends on where the range lies against zero, and a value set before showing is
// kept as long as it is inside.
TEST_F(EntryFieldValue, AFieldStartsWithinTheRangeItIsGivenBeforeItIsShown) {
  const StartCase cases[] = {
      {"range above 0: its low end", nftByte, 10, 20, false, "10"},
      {"range below 0: its low end", nftShortInt, -20, -10, false, "-20"},
      {"range around 0: 0", nftShortInt, -5, 5, false, "0"},
      {"a value given first stays", nftByte, 10, 20, true, "15"},
  };
  // Every row uses a new field deleted at the end of its pass, so no row sees the value or range
  // of another.
  for (const StartCase& c : cases) {
    auto* field = new TWdgNumericField(&dialog);
    field->SetDataType(c.type);
    field->SetRange(c.low, c.high);
    // The value is set after the range, so 15 falls inside 10..20 and is not adjusted.
    if (c.valueGiven) field->SetIntValue(15);
    field->show();
    EXPECT_EQ(field->text(), QString::fromLatin1(c.shown)) << c.name;
    // The shown text turned to a number must equal the stored value, e.g. "-20" gives -20.
    EXPECT_EQ(field->GetIntValue(), QString::fromLatin1(c.shown).toInt()) << c.name;
    // The chosen start value passes the check, leaving no error.
    EXPECT_EQ(field->LastError(), 0) << c.name;
    delete field;
  }
}

TEST_F(EntryFieldValue, AValueReadBeforeTheFieldIsShownIsTheOneItWillShow) {
  auto* field = new TWdgNumericField(&dialog);
  field->SetDataType(nftByte);
  field->SetRange(10, 20);
  // The value read before showing is already the range's low end, 10, with no error, matching the
  // start rule above.
  EXPECT_EQ(field->GetIntValue(), 10);
  EXPECT_EQ(field->LastError(), 0);
  delete field;
}

TEST_F(EntryFieldValue, ARequiredNumberStartsBlankUntilTheUserGivesItAValue) {
  auto* field = new TWdgNumericField(&dialog);
  field->SetDataType(nftByte);
  field->SetOptions(field->Options() | efoInputRequired);
  // Before showing, a required field is not yet marked uninitialized; showing it marks it and
  // leaves its text blank rather than showing a start value.
  EXPECT_FALSE(field->Uninitialized());
  field->show();
  EXPECT_TRUE(field->Uninitialized());
  EXPECT_EQ(field->text(), QString());
  // The blank required number fails the check with 258, a code apart from the 256 the range
  // failures below return.
  EXPECT_EQ(field->CheckValue(false), 258);
  PictureField* date = Picture(S::Date, DateMask());
  date->SetOptions(date->Options() | efoInputRequired);
  date->show();
  EXPECT_FALSE(date->Uninitialized());  // a date shows its blank picture
}

TEST_F(EntryFieldValue, GetValueAndSetValueMoveTheValuesBytes) {
  QByteArray buffer;
  // 0xc8 is 200, inside 0..255, so the one byte is taken and shown as "200".
  dialog.from->SetValue(Bytes({0xc8}));
  EXPECT_EQ(dialog.from->text(), QStringLiteral("200"));
  EXPECT_EQ(dialog.from->GetValue(buffer), 0);
  EXPECT_EQ(buffer, Bytes({0xc8}));
  // Narrowing the range to 0..100 puts the shown 200 outside it, so GetValue returns 256 and the
  // text stays "200".
  dialog.from->SetRange(0, 100);
  buffer = Bytes({0x01});
  EXPECT_EQ(dialog.from->GetValue(buffer), 256);
  EXPECT_EQ(buffer, Bytes({0x01}));  // nothing read
  EXPECT_EQ(dialog.from->text(), QStringLiteral("200"));

  dialog.to->SetDataType(nftDouble);
  dialog.to->SetPictureMask(QStringLiteral("###.##"));
  // With two decimals in the picture the Double value shows as "1.50".
  dialog.to->SetValue(Bytes({0, 0, 0, 0, 0, 0, 0xf8, 0x3f}));  // 1.5
  EXPECT_EQ(dialog.to->text(), QStringLiteral("1.50"));
  EXPECT_EQ(dialog.to->GetValue(buffer), 0);
  EXPECT_EQ(buffer, Bytes({0, 0, 0, 0, 0, 0, 0xf8, 0x3f}));
  // A new type brings its own picture, so the mask is set again; the six Real bytes must show the
  // same text as the Double above.
  dialog.to->SetDataType(nftReal);
  dialog.to->SetPictureMask(QStringLiteral("###.##"));
  dialog.to->SetValue(Bytes({0x81, 0, 0, 0, 0, 0x40}));
  EXPECT_EQ(dialog.to->text(), QStringLiteral("1.50"));
  // No picture is set for Extended, so its default picture applies and the value shows with no
  // decimals.
  dialog.to->SetDataType(nftExtended);
  dialog.to->SetValue(Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xff, 0x3f}));
  EXPECT_EQ(dialog.to->text(), QStringLiteral("1"));
  EXPECT_EQ(dialog.to->GetValue(buffer), 0);
  EXPECT_EQ(buffer, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xff, 0x3f}));
}

TEST_F(EntryFieldValue, ATextIsTakenAsTheValueOfEachType) {
  dialog.from->SetValueFromString(QStringLiteral("200"));
  EXPECT_EQ(dialog.from->GetIntValue(), 200);
  // Letters, a number above the Byte maximum of 255 and a negative one are all refused with the
  // same message, and the text stays "200" each time.
  for (const char* bad : {"abc", "256", "-1"}) {
    try {
      dialog.from->SetValueFromString(QString::fromLatin1(bad));
      ADD_FAILURE() << bad << " taken";
    } catch (const EEntryFieldError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Value is not valid for this field type")) << bad;
    }
    EXPECT_EQ(dialog.from->text(), QStringLiteral("200")) << bad;
  }
  dialog.to->SetDataType(nftComp);
  dialog.to->SetValueFromString(QStringLiteral("2.5"));
  EXPECT_EQ(dialog.to->text(), QStringLiteral("2"));  // the nearest whole number, ties to even

  PictureField* text = Picture(S::String, QStringLiteral("XXXXXX"));
  // The six-place picture pads the five letters with one trailing space in the edit string.
  text->SetValueFromString(QStringLiteral("hello"));
  EXPECT_EQ(text->Edited(), QStringLiteral("hello "));
  PictureField* character = Picture(S::Char, QStringLiteral("X"));
  // A leading '#' gives a character by its code; code 65 is 'A'.
  character->SetValueFromString(QStringLiteral("#65"));
  EXPECT_EQ(character->text(), QStringLiteral("A"));
  PictureField* date = Picture(S::Date, DateMask());
  date->SetValueFromString(QStringLiteral("12/31/1998"));
  EXPECT_EQ(date->text(), QStringLiteral("12/31/1998"));
  QByteArray buffer;
  EXPECT_EQ(date->GetValue(buffer), 0);
  EXPECT_EQ(buffer, Bytes({0x43, 0x39, 0x02, 0x00}));  // day 145731 from 1600-01-01
  PictureField* time = Picture(S::Time, TimeMask());
  time->SetValueFromString(QStringLiteral("12:30"));
  EXPECT_EQ(time->GetValue(buffer), 0);
  EXPECT_EQ(buffer, Bytes({0xc8, 0xaf, 0x00, 0x00}));  // 45000 seconds
  // A single minute digit does not fill the time mask and is refused.
  EXPECT_THROW(time->SetValueFromString(QStringLiteral("12:3")), EEntryFieldError);
}

struct AnswerCase {
  S subtype;
  const char* text;
  const char* shown;
};

// A Boolean field is true for "true" and "y" and shows T; a YesNo field is true for "yes" and for
// "T" and shows Y.
TEST_F(EntryFieldValue, BooleanAndYesNoAreTrueForTheirLetters) {
  const AnswerCase cases[] = {
      {S::Boolean, "true", "T"}, {S::Boolean, "y", "T"}, {S::Boolean, "x", "F"}, {S::Boolean, "", "F"},
      {S::YesNo, "yes", "Y"},    {S::YesNo, "no", "N"},   {S::YesNo, "T", "Y"},
  };
  for (const AnswerCase& c : cases) {
    // Each row gets its own one-place field, so no row depends on the one before.
    PictureField* field = Picture(c.subtype, QStringLiteral("X"));
    field->SetValueFromString(QString::fromLatin1(c.text));
    EXPECT_EQ(field->text(), QString::fromLatin1(c.shown)) << c.text;
    QByteArray buffer;
    EXPECT_EQ(field->GetValue(buffer), 0);
    // The stored byte is 1 when the shown letter is T or Y and 0 otherwise.
    EXPECT_EQ(buffer, QByteArray(1, c.shown[0] == 'T' || c.shown[0] == 'Y' ? '\1' : '\0')) << c.text;
  }
}

TEST_F(EntryFieldValue, DatesTimesAndCharactersAreCheckedAgainstTheirRanges) {
  PictureField* date = Picture(S::Date, DateMask());
  // February 30 is no real date and fails with 259, a code apart from the range failure 256 below.
  date->Edit(QStringLiteral("02/30/1998"));
  EXPECT_EQ(date->CheckValue(false), 259);
  // The mask left blank counts as no date and passes the check.
  date->Edit(QStringLiteral("  /  /    "));
  EXPECT_EQ(date->CheckValue(false), 0);  // no date
  date->SetRangeHiText(QStringLiteral("12/31/1998"));
  date->Edit(QStringLiteral("01/01/1999"));
  // A day after the new high limit fails with 256, the same code an out-of-range number gets.
  EXPECT_EQ(date->CheckValue(false), 256);
  // A date field has no integer value, so reading one throws.
  EXPECT_THROW(date->GetIntValue(), EInvalidDataType);

  PictureField* time = Picture(S::Time, TimeMask());
  time->Edit(QStringLiteral("25:00"));
  // Hour 25 fails with 260; 23:59, the last minute of a day, passes.
  EXPECT_EQ(time->CheckValue(false), 260);
  time->Edit(QStringLiteral("23:59"));
  EXPECT_EQ(time->CheckValue(false), 0);

  PictureField* character = Picture(S::Char, QStringLiteral("X"));
  character->SetRangeLoText(QStringLiteral("#65"));
  character->SetRangeHiText(QStringLiteral("Z"));
  // The "#65" limit is stored and read back as 'A', 0x41 in the first byte of the record.
  EXPECT_EQ(character->RangeLoText(), QStringLiteral("A"));
  EXPECT_EQ(character->RangeLow(), Bytes({0x41, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  character->Edit(QStringLiteral("a"));
  // Lowercase 'a' has code 97, above the high limit 'Z' at 90, so it fails with the range code.
  EXPECT_EQ(character->CheckValue(false), 256);
  character->Edit(QStringLiteral("Q"));
  EXPECT_EQ(character->CheckValue(false), 0);
  character->SetRangeHiText(QStringLiteral("#9"));
  // Unlike "#65", the "#9" limit reads back in its '#' form rather than as a character.
  EXPECT_EQ(character->RangeHiText(), QStringLiteral("#9"));
}
} // namespace
} // namespace entryfieldtest
