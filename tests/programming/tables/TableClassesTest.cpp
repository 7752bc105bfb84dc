// Every program table class built from a definition, held to what its register program
// is: the constants, a record whose fields fill it exactly, a table definition that holds
// every field of the record, the rows of a new table, its registration and the ROM lists
// that name it. A class built later must add its row here; a part of the system options
// record, to the chain's own list.
#include "TablesFixture.h"

#include "crs3000/Crs3000RomLists.h"
#include "crs3000/Crs3000RomVersions.h"
#include "model/tEcr.h"
#include "platform/engine/TTable.h"
#include "programming/framework/tEcrPrgCrs3000Table.h"
#include "programming/tables/tEcrPrgCrs3000ProductMix.h"
#include "store/streaming/StreamRegistry.h"

#include <set>

namespace {
using Caps = tEcrPrgCapSet;
constexpr Caps SRM{tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgReceive, tEcrPrgCaps::EcrPrgMaint};

// Each value names a rule in `Lists()` that decides, from a ROM name, whether that ROM's list must
// hold the class. `None` holds it nowhere and `All` everywhere. The rest compare positions in the
// order of `Crs3000RomVersions::All()`.
enum class Roms { None, All, From221, From224, DiscCat, From302, Only30x, Only40x, ShortCardReader, Coupon62, Coupon27 };

// One row per table class: the constants, first row and ROM rule its class must show. The tests
// read `code`, `name`, `table`, `perBlock`, `initialRows`, `caps` and the block range straight
// from the created program. `recordSize` must also equal the bytes its layout covers.
struct Expected {
  const char* cls;
  int code;
  const char* name;
  const char* table;
  int recordSize;
  int perBlock;
  int initialRows;
  Caps caps;
  Roms roms;
  QVariantMap firstRow;   // of a new table, when it has rows
  const char* next = nullptr; // the next table of its chain
  // Rows that stop after `next` keep blocks 1 to 32767. The chained rows (Groups, Sub Group, Major
  // Group, Polling, Price Schedule, Price Table) set them.
  int firstBlock = 1;
  int lastBlock = 32767;
};

// Built once on first call and returned by reference. Aggregate initialisation fills members in
// order, so a row sets `firstBlock` and `lastBlock` only after `next`. For example, Price Table
// gives `nullptr, 2` and keeps `lastBlock` 32767, while Major Group gives `nullptr, 2, 2`.
const QList<Expected>& ExpectedTables() {
  static const QList<Expected> all{
      {"tEcrPrgCrs3000Coupon", 19, "Coupon", "EcrPrgCrs3000Coupon", 62, 30, 0, SRM, Roms::Coupon62, {}},
      {"tEcrPrgCrs3000Coupon224", 19, "Coupon", "EcrPrgCrs3000Coupon224", 27, 70, 0, SRM, Roms::Coupon27, {}},
      {"tEcrPrgCrs3000CondChains", 28, "Condiment Chains", "tEcrPrgCrs3000CondChains", 32, 60, 0, SRM, Roms::All, {}},
      {"tEcrPrgCrs3000DateTime", 13, "Date And Time", "EcrPrgCrs3000DateTime", 7, 1, 1, {tEcrPrgCaps::EcrPrgSend},
       Roms::All, {}},
      {"tEcrPrgCrs3000DiscCat", 34, "Discount Category", "tEcrPrgCrs3000DiscCat", 12, 160, 0, SRM, Roms::DiscCat, {}},
      {"tEcrPrgCrs3000FnctKys", 4, "Function Keys", "EcrPrgCrs3000FnctKys", 27, 70, 300, SRM, Roms::All,
       {{"KeyNumber", 0}, {"KeyType", 0}, {"Mgr", false}, {"Descriptor", "0"}, {"Flag1", 0},
        {"Params", QByteArray(24, '\0')}}},
      {"tEcrPrgCrs3000DrwrAssign", 49, "Drawer Assignments", "tEcrPrgCrs3000DrwrAssign", 1, 255, 0, SRM, Roms::From221, {}},
      {"tEcrPrgCrs3000InvtItm", 23, "Inventory Item", "tEcrPrgCrs3000InvtItm", 29, 65, 0, SRM, Roms::From224, {}},
      {"tEcrPrgCrs3000Lkup", 11, "Lookups", "EcrPrgCrs3000Lkup", 50, 40, 0, {tEcrPrgCaps::EcrPrgMaint},
       Roms::From221, {}},
      {"tEcrPrgCrs3000KpgDesc", 65, "KPG Descriptors", "tEcrPrgCrs3000KpgDesc", 12, 99, 0, SRM, Roms::Only40x, {}},
      {"tEcrPrgCrs3000Logo", 64, "Logo", "EcrPrgCrs3000Logo", 255, 7, 0, {tEcrPrgCaps::EcrPrgMaint}, Roms::From302,
       {}},
      {"tEcrPrgCrs3000PLU", 11, "PLU", "EcrPrgCrs3000Plu", 50, 40, 0, SRM, Roms::All, {}, "tEcrPrgCrs3000Lkup"},
      {"tEcrPrgCrs3000PLUReplace", 10, "PLU Replace", "EcrPrgCrs3000Plu", 50, 40, 0,
       {tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgNotSendAll}, Roms::All, {}, "tEcrPrgCrs3000Lkup"},
      {"tEcrPrgCrs3000PLUSale", 0, "PLU Sale", "tEcrPrgCrs3000PLUSale", 0, 1, 0, {tEcrPrgCaps::EcrPrgMaint}, Roms::All,
       {}},
      {"tEcrPrgCrs3000Recipes", 22, "Recipes", "EcrPrgCrs3000Recipes", 62, 30, 0, SRM, Roms::From224, {}},
      {"tEcrPrgCrs3000ProductMix", 18, "Product Mix", "EcrPrgCrs3000ProductMix", 19, 99, 0, SRM, Roms::All, {}},
      {"tEcrPrgCrs3000Groups", 17, "Groups", "tEcrPrgCrs3000SubGrp", 15, 99, 99,
       {tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgReceive}, Roms::All,
       {{"Number", 1}, {"Descriptor", "000000000000"}, {"Major Group 1", 0}, {"Major Group 2", 0}, {"Major Group 3", 0}},
       "tEcrPrgCrs3000MajGrp", 1, 1},
      {"tEcrPrgCrs3000SubGrp", 17, "Sub Group", "tEcrPrgCrs3000SubGrp", 15, 99, 99, {tEcrPrgCaps::EcrPrgMaint},
       Roms::From221, {{"Number", 1}, {"Descriptor", "000000000000"}}, "tEcrPrgCrs3000MajGrp", 1, 1},
      {"tEcrPrgCrs3000MajGrp", 17, "Major Group", "tEcrPrgCrs3000MajGrp", 13, 20, 20, {tEcrPrgCaps::EcrPrgMaint},
       Roms::From221, {{"Number", 1}, {"Descriptor", "000000000000"}, {"Time Period Print", false}}, nullptr, 2, 2},
      {"tEcrPrgCrs3000SpItmStk", 35, "Special Item Stock", "tEcrPrgCrs3000SpItmStk", 7, 255, 0, SRM, Roms::Only30x,
       {}},
      {"tEcrPrgCrs3000TareTable", 32, "Tare Table", "EcrPrgCrs3000TareTable", 11, 50, 50, SRM, Roms::From221,
       {{"Number", 1}, {"Descriptor", "00000000"}, {"Weight", 0}}},
      {"tEcrPrgCrs3000Employee", 20, "Employee", "EcrPrgCrs3000Employee", 34, 50, 0, SRM, Roms::All, {}},
      {"tEcrPrgCrs3000CondTables", 26, "Condiment Tables", "tEcrPrgCrs3000CondTables", 41, 40, 0, SRM, Roms::All, {}},
      {"tEcrPrgCrs3000CrdRdr", 33, "Card Reader", "tEcrPrgCrs3000CrdRdr", 100, 1, 1, SRM, Roms::ShortCardReader,
       {{"Enabled", false}, {"EcId", "0000000000"}, {"Uc1Macro50", 0}}},
      {"tEcrPrgCrs3000CrdRdrV224", 33, "Card Reader", "tEcrPrgCrs3000CrdRdr", 350, 1, 1, SRM, Roms::From224,
       {{"Enabled", false}, {"Uc2Id", "0000000000"}}}, // the shared table may come without media
      {"tEcrPrgCrs3000TimeActivate", 30, "Time Activate", "EcrPrgCrs3000TimeActivate", 9, 15, 15, SRM, Roms::All,
       {{"Number", 1}, {"Function Code", 0}, {"Disable Start", false}, {"Disable Stop", false}, {"Every", 0},
        {"Sunday", false}, {"Saturday", false}}},
      // The register's six pre-polls and eight price schedules fill one block each.
      {"tEcrPrgCrs3000Polling", 25, "Polling", "EcrPrgCrs3000Polling", 37, 6, 6, SRM, Roms::From221,
       {{"Number", 1}, {"Descriptor", "000000000000000000"}, {"Time", 0.0}, {"Disabled", false}, {"Print", false},
        {"Financial", 0}, {"Day Shift", 0}},
       nullptr, 1, 1},
      {"tEcrPrgCrs3000PriceSchedule", 31, "Price Schedule", "EcrPrgCrs3000PriceSchedule", 11, 8, 8, SRM,
       Roms::From221, {{"Number", 1}, {"Start", 0.0}, {"Stop", 0.0}, {"Disabled", false}, {"Start Time", 0.0},
       {"Sunday", false}}, "tEcrPrgCrs3000PriceTable", 1, 1},
      {"tEcrPrgCrs3000PriceTable", 0, "Price Table", "EcrPrgCrs3000PriceTable", 32, 60, 0, {tEcrPrgCaps::EcrPrgMaint},
       Roms::From221, {}, nullptr, 2},
      // Sized by the register's time periods: none without a driver; its row is always there.
      {"tEcrPrgCrs3000TimeRange", 6, "Time Range", "tEcrPrgCrs3000TimeRange", 0, 1, 1, SRM, Roms::All,
       {{"Start Time 01", 0.0}, {"End Time 48", 0.0}}},
      {"tEcrPrgCrs3000Macro", 3, "Macro", "EcrPrgCrs3000Macro", 29, 50, 50, SRM, Roms::From221,
       {{"Macro", 1}, {"Macro01", 0}, {"Macro27", 0}}},
      // Both classes of the keyboard program; no ROM lists the Keyboard Layout one.
      {"tEcrPrgCrs3000Kbrd", 2, "Keyboard", "tEcrPrgCrs3000Kbrd", 3, 600, 600, SRM, Roms::From221,
       {{"Level", 1}, {"Key Number", 1}, {"Function", false}, {"Value", 0}, {"Color", 0x808080}, {"FontSize", 12}}},
      {"tEcrPrgCrs3000KbdLayout", 2, "Keyboard Layout", "tEcrPrgCrs3000KbdLayout", 3, 600, 600, SRM, Roms::None,
       {{"Level", 1}, {"Key Number", 1}, {"Function", false}, {"Value", 0}, {"Color", 0x808080}, {"FontSize", 10}}},
      {"tEcrPrgCrs3000XMode", 48, "X Mode", "EcrPrgCrs3000XMode", 6, 1, 1, SRM, Roms::From221,
       {{"Keyboard Level", 0}, {"Date Order", 0}, {"System Password", 0}, {"Price Level", 0}, {"Set Day Shift", 0}}},
  };
  return all;
}

// The tables of the system options chain: program 1 in parts of one record, each part at
// its offset, the rest of the record other parts' bytes; only the heads are sent and
// received. The columns are those of the ROM lists that hold the class.
struct ChainPart {
  const char* cls;
  const char* name;
  const char* table;
  // The bytes this part owns. Each part's offset is the previous offset plus the previous part's
  // size: 0+17=17, 17+16=33, 33+15=48, 48+15=63.
  int recordSize;
  int offset;
  // The record's bytes that this part does not own. With `recordSize` it must make 213, or 63 for
  // the 221 parts: TrnsCtrl gives 16+197 and TrnsCtrl221 gives 16+47. The 221 chain ends at its
  // tax part (48+15=63), so it has no misc part.
  int restSize;
  const char* next; // nullptr: the end of the chain
  QList<int> columns;
};

const QList<ChainPart>& ExpectedChainParts() {
  // `base` is columns 4 to 9 and `withBaseParts` adds column 3. So the base System Options head is
  // in {0,1,4..9} and the base misc part is in {4..9,11}.
  static const QList<int> base{4, 5, 6, 7, 8, 9}, withBaseParts{3, 4, 5, 6, 7, 8, 9};
  static const QList<ChainPart> all{
      {"tEcrPrgCrs3000SystemOptions", "System Options", "tEcrPrgCrs3000SystemOptions", 17, 0, 196,
       "tEcrPrgCrs3000TrnsCtrl", QList<int>{0, 1} + base},
      {"tEcrPrgCrs3000SystemOptions221", "System Options", "tEcrPrgCrs3000SystemOptions", 17, 0, 46,
       "tEcrPrgCrs3000TrnsCtrl221", {2, 3}},
      {"tEcrPrgCrs3000SystemOptions304", "System Options", "tEcrPrgCrs3000SystemOptions", 17, 0, 196,
       "tEcrPrgCrs3000TrnsCtrl304", {10}},
      {"tEcrPrgCrs3000SystemOptions402", "System Options", "tEcrPrgCrs3000SystemOptions402", 17, 0, 196,
       "tEcrPrgCrs3000TrnsCtrl402", {11}},
      {"tEcrPrgCrs3000TrnsCtrl", "Transaction Control", "tEcrPrgCrs3000TrnsCtrl", 16, 17, 197, "tEcrPrgCrs3000PrntCtrl",
       withBaseParts},
      {"tEcrPrgCrs3000TrnsCtrl221", "Transaction Control", "tEcrPrgCrs3000TrnsCtrl", 16, 17, 47,
       "tEcrPrgCrs3000PrntCtrl221", {2}},
      {"tEcrPrgCrs3000TrnsCtrl304", "Transaction Control", "tEcrPrgCrs3000TrnsCtrl", 16, 17, 197,
       "tEcrPrgCrs3000PrntCtrl304", {10}},
      {"tEcrPrgCrs3000TrnsCtrl402", "Transaction Control", "tEcrPrgCrs3000TrnsCtrl402", 16, 17, 197,
       "tEcrPrgCrs3000PrntCtrl402", {11}},
      {"tEcrPrgCrs3000PrntCtrl", "Print Control", "tEcrPrgCrs3000PrntCtrl", 15, 33, 198, "tEcrPrgCrs3000TaxCtrl",
       withBaseParts},
      {"tEcrPrgCrs3000PrntCtrl221", "Print Control", "tEcrPrgCrs3000PrntCtrl", 15, 33, 48, "tEcrPrgCrs3000TaxCtrl221",
       {2}},
      {"tEcrPrgCrs3000PrntCtrl304", "Print Control", "tEcrPrgCrs3000PrntCtrl", 15, 33, 198, "tEcrPrgCrs3000TaxCtrl304",
       {10}},
      {"tEcrPrgCrs3000PrntCtrl402", "Print Control", "tEcrPrgCrs3000PrntCtrl402", 15, 33, 198,
       "tEcrPrgCrs3000TaxCtrl402", {11}},
      // Without an owner, or under any driver but the 3.04 one, the base part of misc.
      {"tEcrPrgCrs3000TaxCtrl", "Tax Control", "tEcrPrgCrs3000TaxCtrl", 15, 48, 198, "tEcrPrgCrs3000MiscCtrl",
       withBaseParts},
      {"tEcrPrgCrs3000TaxCtrl221", "Tax Control", "tEcrPrgCrs3000TaxCtrl", 15, 48, 48, nullptr, {2}},
      {"tEcrPrgCrs3000TaxCtrl304", "Tax Control", "tEcrPrgCrs3000TaxCtrl", 15, 48, 198, "tEcrPrgCrs3000MiscCtrl304",
       {10}},
      {"tEcrPrgCrs3000TaxCtrl402", "Tax Control", "tEcrPrgCrs3000TaxCtrl402", 15, 48, 198, "tEcrPrgCrs3000MiscCtrl",
       {11}},
      {"tEcrPrgCrs3000MiscCtrl", "Misc. Control", "tEcrPrgCrs3000MiscCtrl", 150, 63, 63, nullptr, base + QList<int>{11}},
      {"tEcrPrgCrs3000MiscCtrl304", "Misc. Control", "tEcrPrgCrs3000MiscCtrl", 150, 63, 63, nullptr, {10}},
  };
  return all;
}

// Says whether the ROM named `rom` must list a class under rule `roms`, judged by where `rom`
// stands among the known versions.
bool Lists(Roms roms, const QString& rom) {
  // Built once from `Crs3000RomVersions::All()`, keeping that list's order. A rule such as "from
  // 2.24" means "at or after the 2.24 entry in this order", not a numeric comparison.
  static const QStringList order = [] {
    QStringList names;
    for (const Crs3000RomVersion& v : Crs3000RomVersions::All()) names.append(v.RomName);
    return names;
  }();
  // `QStringList::indexOf` gives -1 for a missing name, so a ROM absent from the order counts as
  // lying before every listed one. The test passes names taken from the same `All()`, so they are
  // found.
  const auto from = [&](const char* first) { return order.indexOf(rom) >= order.indexOf(QString::fromLatin1(first)); };
  switch (roms) {
  case Roms::None: return false;
  case Roms::All: return true;
  case Roms::From221: return from("2.21 Not Recommended");
  // A half-open range: at or after 2.24 and before 4.02. A ROM between them passes the first check
  // and fails the second, so it is listed; 4.02 and later are not.
  case Roms::From224: return from("2.24") && !from("4.02");
  case Roms::DiscCat: return from("2.25") && !from("4.02");
  case Roms::From302: return from("3.02");
  case Roms::Only30x: return from("3.02") && !from("4.02");
  case Roms::Only40x: return from("4.02");
  // The short reader record runs from 2.22 up to the ROM before 2.24, and again from 4.02 on. The
  // V224 row's `From224` covers the ROMs between, so no ROM needs both card reader classes.
  case Roms::ShortCardReader: return (from("2.22 Not Recommended") && !from("2.24")) || from("4.02");
  // Any ROM whose name begins "0.61" is listed wherever it stands in the order, as is each ROM
  // from 2.26 up to before 4.02.
  case Roms::Coupon62: return rom.startsWith(QLatin1String("0.61")) || (from("2.26") && !from("4.02"));
  // Not a range: only these three names list the 27-byte coupon class.
  case Roms::Coupon27: return QStringList({"2.21 Not Recommended", "2.23", "2.24"}).contains(rom);
  }
  // Reached only if `roms` holds a value outside the enumerators; every named case returns inside
  // the switch.
  return false;
}

// Every class made from a definition that the program registers (not the tests' own).
QList<const TClass*> BuiltTableClasses() {
  (void)tEcrPrgCrs3000ProductMix::StaticClass(); // keeps the tables' library loaded
  // Filled from every class the type system knows, so a new table class appears here without being
  // named anywhere.
  QList<const TClass*> classes;
  // Keeps concrete subclasses of `tEcrPrgCrs3000Table` whose name, looked up again, gives back the
  // same class object. A class whose name resolves to another object, or to nothing, is left out.
  for (const TClass* cls : TClass::AllClasses())
    if (cls->InheritsFrom(tEcrPrgCrs3000Table::StaticClass()) && !cls->IsAbstract() &&
        FindClass(cls->ClassName()) == cls)
      classes.append(cls);
  return classes;
}

// The record bytes the layout's columns cover, each byte once (flags share theirs).
int CoveredBytes(const EcrLayout& layout) {
  // A set, so bytes shared by several columns count once. Two flags that both sit at offset 5 with
  // width 1 add one byte, not two. Only each column's first place is counted.
  std::set<int> bytes;
  for (const EcrColumn& column : layout.Columns())
    for (int i = 0; i < column.places[0].width; ++i) bytes.insert(column.places[0].offset + i);
  return int(bytes.size());
}

// Tables held to their register program by their own group's tests (the messages chain:
// tests/programming/tables/messages).
const QStringList& CheckedInTheirGroup() {
  static const QStringList names{
      "tEcrPrgCrs3000Messages", "tEcrPrgCrs3000Messages221", "tEcrPrgCrs3000LogoMsgs",  "tEcrPrgCrs3000LogoMsgs221",
      "tEcrPrgCrs3000TaxDesc",  "tEcrPrgCrs3000TaxDesc221",  "tEcrPrgCrs3000MnthDesc",  "tEcrPrgCrs3000MnthDesc221",
      "tEcrPrgCrs3000SysDesc",  "tEcrPrgCrs3000SysDesc221",  "tEcrPrgCrs3000RptDesc",   "tEcrPrgCrs3000RptDesc221",
      "tEcrPrgCrs3000ErrMsg",   "tEcrPrgCrs3000ErrMsg221",   "tEcrPrgCrs3000AprvlMsg",  "tEcrPrgCrs3000AprvlMsg221",
      "tEcrPrgCrs3000AgrmntMsg"};
  // These names enter the expected set in the first test only; no test here creates them.
  return names;
}
// Tables of fixed block places (program 29's image, the four tax tables), whose constants
// their own tests hold: here only that they are built.
const char* const kHeldElsewhere[] = {"tEcrPrgCrs3000RS232Config",    "tEcrPrgCrs3000RS232Config221",
                                      "tEcrPrgCrs3000RS232Config303", "tEcrPrgCrs3000RS232Config305",
                                      "tEcrPrgCrs3000PrntrTbl",       "tEcrPrgCrs3000PrntrTbl221",
                                      "tEcrPrgCrs3000PrntrTbl303",    "tEcrPrgCrs3000TaxTable"};

// An empty subclass, so the tests below run under their own suite name with `TablesFixture`'s
// setup.
class TableClasses : public TablesFixture {};
} // namespace

// Every source of expected names is merged: the two lists here, the messages group, the
// fixed-block tables and the time-and-attendance tables. This one set must equal the built
// classes.
TEST_F(TableClasses, EveryBuiltTableClassIsExpectedAndEveryExpectedOneIsBuilt) {
  QStringList built, expected;
  for (const TClass* cls : BuiltTableClasses()) built.append(cls->ClassName());
  for (const Expected& e : ExpectedTables()) expected.append(QString::fromLatin1(e.cls));
  for (const ChainPart& e : ExpectedChainParts()) expected.append(QString::fromLatin1(e.cls));
  expected += CheckedInTheirGroup();
  for (const char* cls : kHeldElsewhere) expected.append(QString::fromLatin1(cls));
  // The time-and-attendance image's tables (their own tests hold their constants).
  for (const char* part : {"tEcrPrgCrs3000TaFls", "tEcrPrgCrs3000JobCodes", "tEcrPrgCrs3000PayRates", "tEcrPrgCrs3000AuthLvls"})
    expected << QLatin1String(part) << QLatin1String(part) + QStringLiteral("304");
  built.sort();
  expected.sort();
  // Both lists are sorted first, so only membership and duplicates matter. A built class with no
  // row fails here, as does a row whose class is not built.
  EXPECT_EQ(built, expected);
}

// Only the standalone tables are covered here. They all report block offset and rest size 0, since
// the chain parts of one record have their own test below.
TEST_F(TableClasses, TheConstantsAreThoseOfTheRegisterProgram) {
  for (const Expected& e : ExpectedTables()) {
    SCOPED_TRACE(e.cls);
    // Created with no driver (`nullptr`). The constants checked here are those of a program with
    // no owner, which is why Time Range expects a record size of 0.
    auto prg = tEcrFnct::CreateByClass(ClassByName(QString::fromLatin1(e.cls)), nullptr);
    // A reference `dynamic_cast` throws `std::bad_cast` if the created program is not a table,
    // ending the test rather than just failing the check.
    auto& table = dynamic_cast<tEcrPrgCrs3000Table&>(*prg);
    EXPECT_EQ(table.GetPrgCode(), e.code);
    EXPECT_EQ(table.GetPrgName(), e.name);
    EXPECT_EQ(table.GetTableName(), e.table);
    EXPECT_EQ(table.GetPrgRecSize(), e.recordSize);
    EXPECT_EQ(table.GetMaxRecsInBlk(), e.perBlock);
    EXPECT_EQ(table.GetInitRecs(), e.initialRows);
    EXPECT_TRUE(table.GetPrgCapSet() == e.caps);
    EXPECT_EQ(table.GetFirstBlk(), e.firstBlock);
    EXPECT_EQ(table.GetLastBlk(), e.lastBlock);
    EXPECT_EQ(table.GetBlkOffset(), 0);
    EXPECT_EQ(table.GetBlkRestSize(), 0);
    // A row without `next` demands no next class at all. A named one is looked up with
    // `FindClass`, so a misspelt name gives null and fails unless the class also returns null.
    EXPECT_EQ(table.NextPrgClass(), e.next ? FindClass(QString::fromLatin1(e.next)) : nullptr);
  }
}

TEST_F(TableClasses, TheRecordsFieldsFillItExactlyAndAreAllInTheTable) {
  for (const Expected& e : ExpectedTables()) {
    SCOPED_TRACE(e.cls);
    auto prg = tEcrFnct::CreateByClass(ClassByName(QString::fromLatin1(e.cls)), nullptr);
    auto& program = dynamic_cast<tEcrPrgCrs3000Table&>(*prg);
    const EcrLayout& layout = *program.RecordLayout();
    // The record must be covered byte for byte. Since shared bytes count once, neither overlapping
    // flags nor a reordered layout change the result, but a gap does.
    EXPECT_EQ(CoveredBytes(layout), e.recordSize);
    const std::optional<TTableDef> declared = program.DescribeTable();
    // An `ASSERT` returns from the whole test body, so one class without a table definition stops
    // the check of every later row.
    ASSERT_TRUE(declared);
    EXPECT_EQ(declared->name, program.LocalTableName());
    for (const EcrColumn& column : layout.Columns())
      if (column.name) {
        EXPECT_GE(declared->FieldIndex(QString::fromLatin1(column.name)), 0) << column.name;
      }
    // The table made from the definition is the declared one.
    const TTableDef made = program.OpenTable().Structure();
    program.CloseTable();
    EXPECT_EQ(made.fields.size(), declared->fields.size());
    for (qsizetype i = 0; i < declared->fields.size() && i < made.fields.size(); ++i) {
      EXPECT_EQ(made.fields[i].name, declared->fields[i].name);
      EXPECT_EQ(made.fields[i].type, declared->fields[i].type) << declared->fields[i].name.toStdString();
    }
    // Only the number of indexes is compared, not their fields.
    EXPECT_EQ(made.indexes.size(), declared->indexes.size());
  }
}

// A display label belongs to a field of its table; the PLU table gives its own (PLU Replace
// shares it), and a field without one keeps its name.
TEST_F(TableClasses, EveryDisplayLabelIsOfAFieldOfItsTable) {
  // Runs over every built class, including the chain parts and the tables checked elsewhere, not
  // only the rows of `ExpectedTables`.
  for (const TClass* cls : BuiltTableClasses()) {
    SCOPED_TRACE(cls->ClassName().toStdString());
    auto prg = tEcrFnct::CreateByClass(*cls, nullptr);
    const auto* program = dynamic_cast<const tEcrPrgCrs3000Table*>(prg.get());
    if (!program) continue;
    const std::optional<TTableDef> declared = program->DescribeTable();
    // As above, the first class without a definition ends this test.
    ASSERT_TRUE(declared);
    for (const PrgFieldLabel& label : program->Definition().labels)
      EXPECT_GE(declared->FieldIndex(QString::fromLatin1(label.field)), 0) << label.field;
  }
  for (const char* cls : {"tEcrPrgCrs3000PLU", "tEcrPrgCrs3000PLUReplace"}) {
    SCOPED_TRACE(cls);
    auto prg = tEcrFnct::CreateByClass(ClassByName(QString::fromLatin1(cls)), nullptr);
    const auto& plu = dynamic_cast<const tEcrPrgCrs3000Table&>(*prg);
    // The same labels come from both PLU classes, since they share the PLU table.
    EXPECT_EQ(plu.FieldLabel(QStringLiteral("PluCode")), QStringLiteral("Plu Code"));
    EXPECT_EQ(plu.FieldLabel(QStringLiteral("linkplu")), QStringLiteral("Link PLU"));
    EXPECT_EQ(plu.FieldLabel(QStringLiteral("PluType")), QStringLiteral("PLU Type"));
    EXPECT_EQ(plu.FieldLabel(QStringLiteral("PriceHalo")), QString());
    EXPECT_EQ(plu.FieldLabel(QStringLiteral("ShftTyp")), QString());
  }
  auto lookups = tEcrFnct::CreateByClass(ClassByName(QStringLiteral("tEcrPrgCrs3000Lkup")), nullptr);
  // Lookups has its own table and gives no label for this field, so the PLU labels do not leak to
  // other tables that have a field of the same name.
  EXPECT_EQ(dynamic_cast<const tEcrPrgCrs3000Table&>(*lookups).FieldLabel(QStringLiteral("PluCode")), QString());
}

TEST_F(TableClasses, ANewTableHoldsItsInitialRowsDecodedFromZeroRecords) {
  for (const Expected& e : ExpectedTables()) {
    SCOPED_TRACE(e.cls);
    auto prg = tEcrFnct::CreateByClass(ClassByName(QString::fromLatin1(e.cls)), nullptr);
    // A new program made without a driver. Its rows are those decoded from the zero-filled records
    // that the table starts with.
    const QList<QVariantMap> rows = RowsOf(dynamic_cast<tEcrPrg&>(*prg));
    // Asserted before `rows[0]` is read, so a wrong count never indexes an empty list. It also
    // ends the test at the first class with the wrong count.
    ASSERT_EQ(rows.size(), e.initialRows);
    // Only the keys a row lists are compared; other fields of the first row go unchecked. A row
    // with an empty `firstRow` is checked for its count alone.
    for (auto it = e.firstRow.cbegin(); it != e.firstRow.cend(); ++it)
      EXPECT_EQ(rows[0].value(it.key()), it.value()) << it.key().toStdString();
  }
}

TEST_F(TableClasses, EachIsRegisteredAndTheDriversOfTheRomsThatListItHoldIt) {
  for (const Expected& e : ExpectedTables()) {
    SCOPED_TRACE(e.cls);
    const QString name = QString::fromLatin1(e.cls);
    EXPECT_EQ(FindClass(name), &ClassByName(name));
    for (const Crs3000RomVersion& version : Crs3000RomVersions::All()) {
      SCOPED_TRACE(version.RomName.toStdString());
      // Checked both ways for every known ROM. For example, KPG Descriptors (`Only40x`) must be in
      // 4.02's list and absent from 3.02's.
      EXPECT_EQ(Crs3000RomLists::PrgClassNames(version.Column).contains(name), Lists(e.roms, version.RomName));
    }
  }
  // A 4.02 driver must hold the two programs its ROM lists and lack Special Item Stock, whose rule
  // ends before 4.02.
  const std::unique_ptr<tEcr> driver = tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0402")));
  EXPECT_TRUE(driver->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000KpgDesc")));
  EXPECT_TRUE(driver->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000Logo")));
  EXPECT_FALSE(driver->FindPrgByClass(QStringLiteral("tEcrPrgCrs3000SpItmStk")));
}

TEST_F(TableClasses, ThePartsOfTheSystemOptionsRecordEachHaveTheirPlaceAndTheirNextPart) {
  // The same caps as `SRM`. A part at offset 0 heads its chain and must carry all three; every
  // later part is maintenance only.
  constexpr Caps head{tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgReceive, tEcrPrgCaps::EcrPrgMaint};
  for (const ChainPart& e : ExpectedChainParts()) {
    SCOPED_TRACE(e.cls);
    const QString name = QString::fromLatin1(e.cls);
    auto prg = tEcrFnct::CreateByClass(ClassByName(name), nullptr);
    auto& table = dynamic_cast<tEcrPrgCrs3000Table&>(*prg);
    // All parts are program 1. They differ only by place, size and next part, and each has one
    // record in one block.
    EXPECT_EQ(table.GetPrgCode(), 1);
    EXPECT_EQ(table.GetPrgName(), e.name);
    EXPECT_EQ(table.GetTableName(), e.table);
    EXPECT_EQ(table.GetPrgRecSize(), e.recordSize);
    EXPECT_EQ(table.GetBlkOffset(), e.offset);
    EXPECT_EQ(table.GetBlkRestSize(), e.restSize);
    // The part and the rest together are one whole record: 213 bytes, or 63 for the 221 parts.
    // System Options gives 17+196 and System Options 221 gives 17+46.
    EXPECT_EQ(e.recordSize + e.restSize, name.endsWith(QLatin1String("221")) ? 63 : 213) << "one whole record";
    EXPECT_EQ(table.GetMaxRecsInBlk(), 1);
    EXPECT_EQ(table.GetInitRecs(), 1);
    EXPECT_TRUE(table.GetPrgCapSet() == (e.offset == 0 ? head : Caps{tEcrPrgCaps::EcrPrgMaint}));
    EXPECT_EQ(table.NextPrgClass(), e.next ? &ClassByName(QString::fromLatin1(e.next)) : nullptr);
    EXPECT_EQ(RowsOf(table).size(), 1);
    EXPECT_EQ(FindClass(name), &ClassByName(name));
    // Every column is checked, not just the listed ones. System Options 221, for example, must
    // appear in columns 2 and 3 and in no other.
    for (int column = 0; column < Crs3000RomLists::ColumnCount; ++column)
      EXPECT_EQ(Crs3000RomLists::PrgClassNames(column).contains(name), e.columns.contains(column)) << column;
  }
  // The base tax part of a 3.04 driver leads to the 3.04 misc part.
  const std::unique_ptr<tEcr> driver = tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0304")));
  // Created with a 3.04 driver as owner. The same base class that leads to the base misc part
  // without an owner must then lead to the 3.04 misc part.
  auto tax = tEcrFnct::CreateByClass(ClassByName(QStringLiteral("tEcrPrgCrs3000TaxCtrl")), driver.get());
  EXPECT_EQ(dynamic_cast<tEcrPrg&>(*tax).NextPrgClass(), &ClassByName(QStringLiteral("tEcrPrgCrs3000MiscCtrl304")));
}
