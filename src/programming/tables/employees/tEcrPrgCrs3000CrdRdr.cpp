/*
 * Lays out the card-reader program's record byte by byte and supplies the texts of its logical
 * fields. Names built at run time pass through Kept, so each column points at storage that
 * outlives it. Columns walks the record in order, and Media either places the media entries after
 * byte 99 or keeps them as local fields. MakeDefinition picks the record size from the same flag,
 * and Definition uses it without the media.
 */
#include "programming/tables/employees/tEcrPrgCrs3000CrdRdr.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

#include <deque>

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000CrdRdr, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

namespace {
// The columns name their fields by pointer: the numbered names live here for good.
const char* Kept(const QString& name) {
  // A deque leaves its elements in place when it grows at the back, so pointers returned earlier
  // stay valid. Asking twice for one name returns the same pointer.
  static std::deque<QByteArray> names;
  for (const QByteArray& known : names)
    if (known == name.toLatin1()) return known.constData();
  names.push_back(name.toLatin1());
  return names.back().constData();
}

// One card's ID of ten characters and the first three bits of its flag byte (track, ID
// checked, date checked).
void Card(std::vector<EcrColumn>& columns, const char* prefix, int flagsAt, int idAt) {
  const auto name = [&](const char* part) { return Kept(QLatin1String(prefix) + QLatin1String(part)); };
  columns.push_back(Text(name("Id"), idAt, 10));
  Flags(columns, flagsAt, {name("Track"), name("IdChecked"), name("DateChecked")});
}

// A card's start columns and digit counts of its ID, number and date, one BCD byte each.
void CardNumbers(std::vector<EcrColumn>& columns, const char* prefix, int numbersAt) {
  int at = numbersAt;
  for (const char* part : {"IdCol", "IdDigits", "NumCol", "NumDigits", "DateCol"})
    columns.push_back(Bcd(Kept(QLatin1String(prefix) + QLatin1String(part)), TFieldType::Short, at++, 1));
}

void Media(std::vector<EcrColumn>& columns, bool inRecord) {
  for (int n = 1; n <= tEcrPrgCrs3000CrdRdr::kMedia; ++n) {
    // Entry n starts at 100 + 10(n - 1): entry 1 at byte 100, entry 25 at bytes 340 to 349, which
    // ends the record at 350.
    const int e = 100 + 10 * (n - 1);
    const char* type = Kept(tEcrPrgCrs3000CrdRdr::MediaField("MediaType", n));
    const char* from = Kept(tEcrPrgCrs3000CrdRdr::MediaField("MediaFrom", n));
    const char* to = Kept(tEcrPrgCrs3000CrdRdr::MediaField("MediaTo", n));
    const char* length = Kept(tEcrPrgCrs3000CrdRdr::MediaField("MediaLen", n));
    if (inRecord) {
      columns.insert(columns.end(), {Bcd(type, TFieldType::Short, e, 1), Text(from, e + 1, 4), Text(to, e + 5, 4),
                                     Bcd(length, TFieldType::Short, e + 9, 1)});
    } else {
      // The local fields keep the same names and widths, so the table has the same fields
      // whichever record is used.
      columns.insert(columns.end(), {Local(type, TFieldType::Short), Local(from, TFieldType::Alpha, 4),
                                     Local(to, TFieldType::Alpha, 4), Local(length, TFieldType::Short)});
    }
  }
}

std::vector<EcrColumn> Columns(bool media) {
  std::vector<EcrColumn> columns;
  Flags(columns, 0, {"Enabled", "CCSwipe", "UCSwipe", "SignOn", "UC2Frmt"});
  // The employee card's flag byte is 1, its digit fields are bytes 2 to 6 and its ID is bytes 7 to
  // 16.
  Card(columns, "Ec", 1, 7);
  CardNumbers(columns, "Ec", 2);
  Card(columns, "Uc1", 17, 23);
  CardNumbers(columns, "Uc1", 18);
  // Macro n sits at byte 32 + n: macro 1 at byte 33, macro 50 at byte 82, just before universal
  // card 2's flag byte 83.
  for (int n = 1; n <= tEcrPrgCrs3000CrdRdr::kMacros; ++n)
    columns.push_back(Bcd(Kept(tEcrPrgCrs3000CrdRdr::MacroField(n)), TFieldType::Short, 32 + n, 1));
  for (int n = 1; n <= tEcrPrgCrs3000CrdRdr::kMacros; ++n)
    columns.push_back(Local(Kept(QStringLiteral("Macro Table %1").arg(n, 2, 10, QLatin1Char('0'))), TFieldType::Short));
  Card(columns, "Uc2", 83, 89);
  columns.push_back(Flag("Uc2PassNumber", 83, 3));
  CardNumbers(columns, "Uc2", 84);
  // Byte 99 is the last byte of the 100-byte record; card 2's ID fills bytes 89 to 98.
  columns.push_back(Bcd("Uc2FuncCol", TFieldType::Short, 99, 1));
  Media(columns, media);
  return columns;
}

struct FlagTexts {
  const char* trueText;
  const char* falseText;
  QStringList fields;
};

const QList<FlagTexts>& AllFlagTexts() {
  static const QList<FlagTexts> texts{
      {"Enabled", "Disabled", {"Enabled", "CCSwipe", "UCSwipe", "UC2Frmt"}},
      {"Enter Code", "Swipe Card", {"SignOn"}},
      {"Track1", "Track2", {"EcTrack", "Uc1Track", "Uc2Track"}},
      {"Yes", "No",
       {"EcIdChecked", "EcDateChecked", "Uc1IdChecked", "Uc1DateChecked", "Uc2IdChecked", "Uc2DateChecked",
        "Uc2PassNumber"}},
  };
  return texts;
}
} // namespace

QString tEcrPrgCrs3000CrdRdr::MacroField(int n) { return QStringLiteral("Uc1Macro%1").arg(n, 2, 10, QLatin1Char('0')); }

QString tEcrPrgCrs3000CrdRdr::MediaField(const char* part, int n) {
  return QLatin1String(part) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

PrgTableDef tEcrPrgCrs3000CrdRdr::MakeDefinition(bool media) {
  return PrgTableDef{
      .code = 33,
      .name = "Card Reader",
      .tableName = "tEcrPrgCrs3000CrdRdr",
      .recordsPerBlock = 1,
      .initialRows = 1,
      .heldRecords = 1,
      .forms = {"TFrmEcrPrgCrs3000CardReader", nullptr, nullptr},
      .layout = EcrLayout{{media ? 350 : 100}, Columns(media)},
  };
}

const PrgTableDef& tEcrPrgCrs3000CrdRdr::Definition() const {
  static const PrgTableDef def = MakeDefinition(false);
  return def;
}

// The first group whose list holds the field, ignoring case, decides, and a field in no group gets
// an empty list. The group's falseText is passed first and its trueText second.
PrgDisplayList tEcrPrgCrs3000CrdRdr::Texts(const QString& field) {
  for (const FlagTexts& texts : AllFlagTexts())
    if (texts.fields.contains(field, Qt::CaseInsensitive))
      return PrgDisplayList::Booleans(QLatin1String(texts.falseText), QLatin1String(texts.trueText));
  return {};
}
