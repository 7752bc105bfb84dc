/*
 * Builds the largest value each field of a register programme can hold, in three passes, writes
 * these values into the programme's table and reads them back, for tests that send and receive
 * every maintained programme. ValueFor picks a value from a column's coding and the width of its
 * place. Fill writes that value to every row, adding per-class overrides from CodedFields, and
 * Rows reads the fields back; RowsDiffer and BlocksDiffer describe the first difference found.
 * EachMaintainedProgram makes one driver per programme class, sizes it with Allocate, finds the
 * transfer head whose chain holds the programme, and passes both to the visitor.
 */
#include "RegisterMaxima.h"

#include "crs3000/Crs3000RomVersions.h"
#include "crs3000/tEcrCrs3000.h"
#include "crs3000/tEcrPrgCrs3000.h"
#include "model/tEcr.h"
#include "programming/framework/MemAllocOrigin.h"
#include "programming/framework/tEcrPrgCrs3000MemAlloc.h"
#include "programming/tables/functionkeys/FunctionKeyCatalogue.h"
#include "programming/tables/pricing/tEcrPrgCrs3000TimeRange.h"
#include "store/streaming/StreamRegistry.h"
#include "platform/engine/TTable.h"
#include "platform/sys/TDateTime.h"

#include <QDate>
#include <algorithm>
#include <QSet>
#include <QTime>

namespace {
// Nines(3) is 999; Nines(0) is 0.
qint64 Nines(int digits) {
  qint64 value = 0;
  for (int i = 0; i < digits; ++i) value = value * 10 + 9;
  return value;
}

// A scale of 1 keeps an integer; otherwise the value is divided, e.g. 9999 with scale 100 gives
// 99.99.
QVariant Scaled(qint64 raw, int scale) { return scale == 1 ? QVariant(raw) : QVariant(double(raw) / scale); }

// The odd pass's number of a field: its bytes FA .. FA (a signed field's last AD), read as
// 10^(2 * width + 1) plus the bytes high byte first.
qint64 OddNumber(int width, bool isSigned) {
  // For width 2 unsigned, base is 10·100·100 = 100000 and bytes are 0xFAFA = 64250, giving 164250.
  // Signed, the bytes are 0xFAAD = 64173, giving 164173.
  qint64 base = 10, bytes = 0;
  for (int i = 0; i < width; ++i) {
    base *= 100;
    bytes = bytes << 8 | (isSigned && i == width - 1 ? 0xAD : 0xFA);
  }
  return base + bytes;
}

QVariant NumberFor(const EcrColumn& column, int width, RegisterMaxima::Pass pass) {
  // Every coding except Bcd counts as signed here, so SignedBcd and Totaliser end in AD.
  if (pass == RegisterMaxima::Pass::Odd) return Scaled(OddNumber(width, column.coding != EcrCoding::Bcd), column.scale);
  const bool ffff = pass == RegisterMaxima::Pass::FFFF;
  // The register's FF of one unsigned byte reads as 1255, which no digits give.
  if (column.coding == EcrCoding::Bcd && ffff && width == 1) return Scaled(1255, column.scale);
  // Unsigned BCD fills all 2·width digits (width 3 gives 999999), except that FF FF over two bytes
  // reads as 65535.
  if (column.coding == EcrCoding::Bcd) return Scaled(ffff && width == 2 ? 65535 : Nines(2 * width), column.scale);
  if (ffff && width == 2) return Scaled(65535, column.scale);
  // Signed codings keep one digit for the sign, e.g. width 3 gives 99999, or -99999 in the FF FF
  // pass. Width 2 with FF FF has already returned 65535 above.
  return Scaled(ffff ? -Nines(2 * width - 1) : Nines(2 * width - 1), column.scale);
}

QString TextFor(const EcrColumn& column, int width) {
  // Alpha fields are filled with Z, all other text fields with 9, one character per byte of the
  // place.
  return QString(width, column.type == TFieldType::Alpha ? QChar(u'Z') : QChar(u'9'));
}

const EcrPlace& PlaceOf(const EcrColumn& column, int variant) {
  // A column listing fewer places than the variant index falls back to kNotInVariant.
  return variant < int(column.places.size()) ? column.places[size_t(variant)] : kNotInVariant;
}
} // namespace

namespace RegisterMaxima {
const char* PassName(Pass pass) {
  switch (pass) {
  case Pass::Nines: return "nines";
  case Pass::FFFF: return "FF FF";
  case Pass::Odd: return "odd";
  }
  // Reached only for a value outside the three passes.
  return "";
}

QVariant ValueFor(const EcrColumn& column, const EcrPlace& place, Pass pass) {
  switch (column.coding) {
  case EcrCoding::Bcd:
  case EcrCoding::SignedBcd:
  case EcrCoding::Totaliser: return NumberFor(column, place.width, pass);
  case EcrCoding::Text:
  case EcrCoding::TermText: return TextFor(column, place.width);
  case EcrCoding::Bit: return true;
  case EcrCoding::Byte: return 255;
  case EcrCoding::Bytes: // the field's bytes past a shorter place read as zero
    // For example, a place of width 2 in a column of size 4 gives FF FF 00 00 in the FF FF pass
    // and 99 99 00 00 in the others.
    return QByteArray(place.width, char(pass == Pass::FFFF ? 0xFF : 0x99)) +
           QByteArray(std::max(0, column.size - place.width), '\0');
  // Date and Time are returned as day counts (Time as a fraction of a day); Fill turns them back
  // into a TDateTime.
  case EcrCoding::Date: return TDateTime::FromDate(QDate(2089, 12, 31)).Days();
  case EcrCoding::Time: return TDateTime::FromTime(QTime(23, 59)).Days();
  // Reserved columns get a null QVariant.
  case EcrCoding::Reserved: break;
  }
  return {};
}

std::vector<tEcrPrg*> Chain(tEcrPrg& head) {
  // Follows NextPrgClass from the head through the driver's programmes. It stops when there is no
  // next class, when the class is not found, or when the programme is already in the chain, which
  // prevents a cycle. An owner that is not a tEcr gives just the head.
  std::vector<tEcrPrg*> chain{&head};
  const auto* driver = dynamic_cast<const tEcr*>(head.Owner());
  while (driver) {
    const TClass* next = chain.back()->NextPrgClass();
    tEcrPrg* member = next ? driver->FindPrgByClass(next->ClassName()) : nullptr;
    if (!member || std::find(chain.begin(), chain.end(), member) != chain.end()) break;
    chain.push_back(member);
  }
  return chain;
}

tEcrPrg* TransferOf(tEcr& driver, tEcrPrg& program) {
  // Programmes are numbered from 1. Only a head with both send and receive capabilities counts;
  // the first head whose chain holds the programme is returned, and nullptr if there is none.
  for (int i = 1; i <= driver.PrgCount(); ++i) {
    tEcrPrg& head = *driver.Prg(i);
    const tEcrPrgCapSet caps = head.GetPrgCapSet();
    if (!caps.Has(tEcrPrgCaps::EcrPrgSend) || !caps.Has(tEcrPrgCaps::EcrPrgReceive)) continue;
    const std::vector<tEcrPrg*> chain = Chain(head);
    if (std::find(chain.begin(), chain.end(), &program) != chain.end()) return &head;
  }
  return nullptr;
}

// A record that says its own form carries a field only where every form has it.
QStringList CarriedFields(const tEcrPrg& program) {
  QStringList fields;
  const EcrLayout* layout = program.RecordLayout();
  if (!layout) return fields;
  for (const EcrColumn& column : layout->Columns()) {
    // A field needs a name and a place in the programme's own variant; with VariantByRecord, every
    // variant must also place it.
    bool carried = column.name && PlaceOf(column, program.LayoutVariant()).Present();
    if (program.VariantByRecord())
      for (const EcrPlace& place : column.places) carried = carried && place.Present();
    if (carried) fields << QLatin1String(column.name);
  }
  return fields;
}

QHash<QString, QString> DriverOfEachProgram() {
  QHash<QString, QString> drivers;
  QSet<QString> fromSupported;
  for (const Crs3000RomVersion& rom : Crs3000RomVersions::All()) {
    const bool supported = !rom.RomName.contains(QLatin1String("Not Supported"));
    const std::unique_ptr<tEcr> driver = tEcr::New(ClassByName(rom.ClassName));
    for (int i = 1; i <= driver->PrgCount(); ++i) {
      const QString program = driver->Prg(i)->ClassName();
      // The first supported ROM that has a class keeps it for good. An unsupported ROM supplies
      // the driver only while no other ROM has the class: a later supported ROM replaces it, and a
      // later unsupported one does not.
      if (fromSupported.contains(program) || (drivers.contains(program) && !supported)) continue;
      drivers.insert(program, rom.ClassName);
      if (supported) fromSupported.insert(program);
    }
  }
  return drivers;
}

void EachMaintainedProgram(const std::function<void(tEcrPrg& program, tEcrPrg& head, const std::string& name)>& visit) {
  const QHash<QString, QString> drivers = DriverOfEachProgram();
  for (auto it = drivers.cbegin(); it != drivers.cend(); ++it) {
    const std::unique_ptr<tEcr> driver = tEcr::New(ClassByName(it.value()));
    // Sizes must be set before the programmes are looked up and filled, so tables get room for the
    // rows they hold.
    Allocate(*driver);
    tEcrPrg& program = *driver->FindPrgByClass(it.key());
    tEcrPrg* head = TransferOf(*driver, program);
    if (!program.GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgMaint) || !head) continue; // kept on the PC only
    visit(program, *head, it.key().toStdString() + " (" + it.value().toStdString() + ")");
    // All tables are closed after the visit, while the driver that owns them still exists.
    for (int i = 1; i <= driver->PrgCount(); ++i) driver->Prg(i)->CloseTable();
  }
}

void Allocate(tEcr& driver) {
  auto* crs = dynamic_cast<tEcrCrs3000*>(&driver);
  if (!crs) return;
  const QStringList& names = TEcrSizes::FieldNames();
  // Fixed sizes so that each run fills the same number of rows: 8 price schedules, the time
  // range's periods, 2000 PLUs and 50 coupons.
  crs->EcrSizes.Set(int(names.indexOf(QStringLiteral("Price Schedule"))), 8);
  crs->EcrSizes.Set(int(names.indexOf(QStringLiteral("Time Period"))), tEcrPrgCrs3000TimeRange::Periods);
  crs->EcrSizes.Set(int(names.indexOf(QStringLiteral("PLU"))), 2000);
  crs->EcrSizes.Set(int(names.indexOf(QStringLiteral("Coupon"))), 50); // a PLU's coupon numbers past it go too
}

QVariantMap CodedFields(const QString& programClass, Pass pass) {
  const bool ffff = pass == Pass::FFFF, odd = pass == Pass::Odd;
  // Two bytes of a function key or a menu look-up, FA FA in the odd pass.
  const qint64 twoBytes = odd ? OddNumber(2, false) : ffff ? 65535 : 9999;
  QVariantMap fields;
  if (programClass == QLatin1String("tEcrPrgCrs3000PLU")) {
    // The codes above 998999 are the look-ups'; a record whose code is no number (FA FA FA)
    // is no PLU, and a receive keeps no row of it.
    fields.insert(QStringLiteral("PluCode"), 998999);
  } else if (programClass == QLatin1String("tEcrPrgCrs3000Lkup")) {
    // Lookup Type 0 makes all seven codes below take two bytes each.
    fields.insert(QStringLiteral("PluCode"), 999);
    fields.insert(QStringLiteral("Lookup Type"), 0); // seven function keys of two bytes
    for (int k = 1; k <= 7; ++k) fields.insert(QStringLiteral("Function/Menu Code%1").arg(k), twoBytes);
  } else if (programClass == QLatin1String("tEcrPrgCrs3000TaxTable")) {
    fields.insert(QStringLiteral("Flag"), 36); // 36 breaks of each kind fill the list
    // In the odd pass this is OddNumber(2, true) = 164173.
    const qint64 last = odd ? OddNumber(2, true) : ffff ? -999 : 999;
    // Names run "Break 01" to "Break 72", zero-padded to two digits.
    for (int b = 1; b <= 72; ++b) fields.insert(QStringLiteral("Break %1").arg(b, 2, 10, QLatin1Char('0')), last);
  } else if (programClass.startsWith(QLatin1String("tEcrPrgCrs3000Kb"))) {
    fields.insert(QStringLiteral("Function"), true);
    fields.insert(QStringLiteral("Value"), twoBytes); // what a function key's two bytes carry
  }
  return fields;
}

void Fill(tEcrPrg& program, Pass pass) {
  const QVariantMap overrides = CodedFields(program.ClassName(), pass);
  const EcrLayout* layout = program.RecordLayout();
  // With no layout or no carried field, the table is not even opened.
  if (!layout || CarriedFields(program).isEmpty()) return; // a table the record carries nothing of
  TTable& table = program.OpenTable();
  // An empty table gets a single row; a numbered programme also gets its first number written to
  // that row.
  if (table.IsEmpty()) {
    table.Append();
    const auto* crs = dynamic_cast<const tEcrPrgCrs3000*>(&program);
    if (crs && crs->NumberField()) table.FieldByName(QLatin1String(crs->NumberField())).SetAsInteger(crs->FirstNumber());
    table.Post();
  }
  for (table.First(); !table.Eof(); table.Next()) {
    table.Edit();
    for (const EcrColumn& column : layout->Columns()) {
      const EcrPlace& place = PlaceOf(column, program.LayoutVariant());
      if (!column.name || !place.Present()) continue;
      const QString name = QLatin1String(column.name);
      const QVariant value = ValueFor(column, place, pass);
      TField& field = table.FieldByName(name);
      // Date and Time values arrive as day counts and are written as TDateTime, not as plain
      // numbers.
      if (column.coding == EcrCoding::Date || column.coding == EcrCoding::Time) field.SetAsDateTime(TDateTime(value.toDouble()));
      else field.SetValue(value);
    }
    // Overrides are applied after the generic values, so they win for any field both set.
    for (auto coded = overrides.cbegin(); coded != overrides.cend(); ++coded)
      if (TField* field = table.FindField(coded.key())) field->SetValue(coded.value()); // a family's record may lack it
    // A function key is of the type its key number has (the editor that opens it says so).
    if (program.ClassName() == QLatin1String("tEcrPrgCrs3000FnctKys"))
      if (const int pattern = FunctionKeyCatalogue::PatternOf(int(table.FieldByName(QStringLiteral("KeyNumber")).AsInteger())))
        table.FieldByName(QStringLiteral("KeyType")).SetAsInteger(pattern);
    table.Post();
  }
  // A memory-allocation programme also passes its filled table to MemAllocOrigin::NoteReceived
  // before the table closes.
  if (auto* alloc = dynamic_cast<tEcrPrgCrs3000MemAlloc*>(&program)) MemAllocOrigin::NoteReceived(*alloc, alloc->ClassType(), table);
  program.CloseTable();
}

QList<QVariantMap> Rows(tEcrPrg& program, const QStringList& fields) {
  QList<QVariantMap> rows;
  TTable& table = program.OpenTable();
  for (table.First(); !table.Eof(); table.Next()) {
    QVariantMap row;
    for (const QString& field : fields)
      if (const TField* found = table.FindField(field)) row.insert(field, found->Value()); // a family's record may lack it
    rows << row;
  }
  program.CloseTable();
  return rows;
}

std::string RowsDiffer(const QList<QVariantMap>& now, const QList<QVariantMap>& before) {
  // For example, "3 rows, 1 filled" when three rows came back for one row written.
  if (now.size() != before.size()) return std::to_string(now.size()) + " rows, " + std::to_string(before.size()) + " filled";
  // Only the keys of before are compared; extra keys in now are ignored.
  for (qsizetype r = 0; r < now.size(); ++r)
    for (auto it = before[r].cbegin(); it != before[r].cend(); ++it)
      if (now[r].value(it.key()) != it.value())
        return "row " + std::to_string(r + 1) + " \"" + it.key().toStdString() + "\": " + it.value().toString().toStdString() +
               " then " + now[r].value(it.key()).toString().toStdString();
  return {};
}

std::string BlocksDiffer(const QList<QByteArray>& again, const QList<QByteArray>& sent) {
  if (again.size() != sent.size()) return std::to_string(again.size()) + " blocks, " + std::to_string(sent.size()) + " sent";
  for (qsizetype b = 0; b < sent.size(); ++b) {
    if (again[b] == sent[b]) continue;
    // Bytes are compared one at a time; past the end of the shorter block mid gives an empty
    // array, so a length difference shows at the first missing byte. The message shows up to four
    // bytes in hex from that offset, with blocks counted from 1 and bytes from 0.
    for (qsizetype i = 0; i < std::max(again[b].size(), sent[b].size()); ++i)
      if (again[b].mid(i, 1) != sent[b].mid(i, 1))
        return "block " + std::to_string(b + 1) + " byte " + std::to_string(i) + ": " + sent[b].mid(i, 4).toHex(' ').toStdString() +
               " then " + again[b].mid(i, 4).toHex(' ').toStdString();
  }
  // An empty string means every block matched.
  return {};
}
} // namespace RegisterMaxima
