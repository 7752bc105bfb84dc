// The PLU grid: the numbering of new rows, the Yes/No and Chain/Table columns, Verify,
// Fill Blanks, Renumber by PLU and the listing export in its three formats.
#include "FileDialogProbe.h"
#include "PluFormsFixture.h"

#include "programming/framework/PrgFieldLimits.h"
#include "programming/framework/TPrgGridModel.h"
#include "programming/tables/forms/TfrmEcrPrgCrs3000PluGrd.h"
#include "programming/tables/plu/PluReplaceState.h"
#include "programming/tables/plu/PluTableCheck.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"
#include "widgets/TUlvaneEdit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QLineEdit>
#include <QHeaderView>
#include <QTableView>
#include <QPushButton>

namespace {
// Verify's answer for a table without a problem, on a register whose memory allocation is
// not known.
const QString kVerified = QStringLiteral("PLU Table Verified\nThe Memory Numbers were not checked against the "
                                         "register's PLU memory: no memory allocation received from the register or "
                                         "changed for it is known.");

// Opens the PLU program's own grid over the shared source and reads back where each code sits.
// Every test here starts from the fixture's ROM "3.02" driver.
class PluGrid : public PluFormsFixture {
protected:
  TfrmEcrPrgCrs3000PluGrd* Grid() {
    // The form class comes from the PLU program itself. The cast to the grid's type gives null if
    // that class makes some other window, and the check reports this before the test goes on.
    auto* grid = Make<TfrmEcrPrgCrs3000PluGrd>(Plu(), Plu().GetMaintFormClass());
    EXPECT_NE(grid, nullptr) << "the PLU program's grid is its own";
    // Activation is what starts a new row on an empty table, so the grid is returned only after it
    // is activated.
    Activate(grid);
    return grid;
  }
  // The memory number of each PLU code, in code order.
  QList<std::pair<qint64, qint64>> Places() {
    QList<std::pair<qint64, qint64>> places;
    // Reads from the program's table rather than through the source, so it still sees the stored
    // rows after the windows are gone. Sorting the (code, memory number) pairs puts them in code
    // order: codes 500, 20 and 3 come back as 3, 20, 500.
    TTable& table = Plu().OpenTable();
    for (table.First(); !table.Eof(); table.Next())
      places.append({table.FieldByName(QStringLiteral("PluCode")).AsInteger(),
                     table.FieldByName(QStringLiteral("Memory Number")).AsInteger()});
    std::sort(places.begin(), places.end());
    return places;
  }
  int Column(const char* field) {
    // The model's columns are taken to follow the table's field order. The result is -1 when no
    // field has the name.
    for (int column = 0; column < Table().FieldCount(); ++column)
      if (Table().Fields(column).FieldName() == QLatin1String(field)) return column;
    return -1;
  }
};

TEST_F(PluGrid, ANewRowTakesTheNextPlaceAsItsCodeWithTheDefaults) {
  TfrmEcrPrgCrs3000PluGrd* grid = Grid(); // activation on an empty table starts a row
  // On an empty table the new row takes place 1. Its code follows its place, so both are 1, and
  // the descriptor is built from the code padded to five digits.
  ASSERT_EQ(Table().State(), TDataSetState::Insert);
  EXPECT_EQ(Field("Memory Number").toInt(), 1);
  EXPECT_EQ(Field("PluCode").toInt(), 1);
  EXPECT_EQ(Field("Descriptor").toString(), QStringLiteral("PLU00001"));
  for (const char* flag : {"Preset", "Disp", "Kitchen", "Receipt", "Journal"}) EXPECT_TRUE(Field(flag).toBool()) << flag;
  EXPECT_FALSE(Field("Tax1").toBool());
  EXPECT_EQ(grid->edtPLU->text(), QStringLiteral("1"));
  // Cancelling and then inserting again reuses place 1. Only a posted row moves the next place on,
  // here to 2.
  source->Cancel();
  source->Insert(); // a cancelled row gives its number back
  EXPECT_EQ(Field("Memory Number").toInt(), 1);
  source->Post();
  source->Insert();
  EXPECT_EQ(Field("Memory Number").toInt(), 2);
  EXPECT_EQ(Field("Descriptor").toString(), QStringLiteral("PLU00002"));
}

// The PLU code box beside the grid is a floating number of six digits, 0 to 999999., shown
// only, and shows the largest code whole.
TEST_F(PluGrid, ThePluCodeBoxIsAFloatingNumberOfSixDigitsShownOnly) {
  // 999999 is stored straight into the table, past the 998999 that Verify allows, to see that the
  // box shows this largest value whole.
  Store(Plu(), {PluRow(1, 999999)});
  TfrmEcrPrgCrs3000PluGrd* grid = Grid();
  EXPECT_EQ(grid->edtPLU->DataType(), DTDouble);
  EXPECT_EQ(grid->edtPLU->EditMask(), QStringLiteral("000000"));
  EXPECT_EQ(grid->edtPLU->RangeLow(), QStringLiteral("0"));
  EXPECT_EQ(grid->edtPLU->RangeHigh(), QStringLiteral("999999."));
  EXPECT_FALSE(grid->edtPLU->isEnabled());
  EXPECT_EQ(grid->edtPLU->text(), QStringLiteral("999999"));
}

TEST_F(PluGrid, ANewRowFollowsTheHighestPlaceNotTheCount) {
  // Places 1, 2 and 7 make three rows, yet the next place is 8. It is one past the highest place,
  // not the count plus one, and the new code is 8 as well.
  Store(Plu(), {PluRow(1, 11), PluRow(2, 12), PluRow(7, 17)});
  TfrmEcrPrgCrs3000PluGrd* grid = Grid();
  EXPECT_EQ(grid->NextMemoryNumber, 8);
  source->Insert();
  EXPECT_EQ(Field("Memory Number").toInt(), 8);
  EXPECT_EQ(Field("PluCode").toInt(), 8);
}

// The panel beside the grid shows the grid's current row as the row reads: a descriptor or
// code typed into the grid at once, and a new row's own descriptor once it is stored.
TEST_F(PluGrid, TheSidePanelFollowsWhatIsTypedIntoTheGrid) {
  Store(Plu(), {PluRow(1, 11, QStringLiteral("SCONE")), PluRow(2, 12, QStringLiteral("MUFFIN"))});
  TfrmEcrPrgCrs3000PluGrd* grid = Grid();
  TPrgGridModel* model = grid->Model();
  ASSERT_EQ(grid->edtDescriptor->text(), QStringLiteral("SCONE"));
  // setData writes into the current row before any Post, and the panel's descriptor and code boxes
  // follow at once.
  ASSERT_TRUE(model->setData(model->index(0, Column("Descriptor")), QStringLiteral("SCONE WITH C")));
  EXPECT_EQ(grid->edtDescriptor->text(), QStringLiteral("SCONE WITH C"));
  ASSERT_TRUE(model->setData(model->index(0, Column("PluCode")), 21));
  EXPECT_EQ(grid->edtPLU->text(), QStringLiteral("21"));
  source->Post();
  EXPECT_EQ(grid->edtDescriptor->text(), QStringLiteral("SCONE WITH C"));

  // This is a third row, so the next place is 3. Its default descriptor is PLU00003, and once it
  // is posted the code box shows 3.
  source->Insert();
  EXPECT_EQ(grid->edtDescriptor->text(), QStringLiteral("PLU00003"));
  ASSERT_TRUE(model->setData(model->index(model->CurrentRow(), Column("Descriptor")), QStringLiteral("TEA CAKE")));
  EXPECT_EQ(grid->edtDescriptor->text(), QStringLiteral("TEA CAKE"));
  source->Post();
  EXPECT_EQ(grid->edtDescriptor->text(), QStringLiteral("TEA CAKE"));
  EXPECT_EQ(grid->edtPLU->text(), QStringLiteral("3"));
}

TEST_F(PluGrid, LogicalColumnsReadNoYesAndTheCondimentTypeChainTable) {
  QVariantMap row = PluRow(1, 5);
  // A true Tax2 shows "Yes" and the false Tax1 shows "No". A true CndmntTyp shows "Chain", so
  // "Table" stands for false; the writes below check this by storing "Table" and reading false
  // back.
  row[QStringLiteral("Tax2")] = true;
  row[QStringLiteral("CndmntTyp")] = true;
  Store(Plu(), {row});
  TfrmEcrPrgCrs3000PluGrd* grid = Grid();
  const auto shown = [&](const char* field) { return grid->Model()->data(grid->Model()->index(0, Column(field))).toString(); };
  EXPECT_EQ(shown("Tax1"), QStringLiteral("No"));
  EXPECT_EQ(shown("Tax2"), QStringLiteral("Yes"));
  EXPECT_EQ(shown("CndmntTyp"), QStringLiteral("Chain"));
  // Titles are split at capitals: PluCode reads "Plu Code" and TareWgtTbl reads "Tare Wgt Tbl",
  // while Tax1 stays as it is.
  const auto title = [&](const char* field) { return grid->Model()->headerData(Column(field), Qt::Horizontal).toString(); };
  EXPECT_EQ(title("PluCode"), QStringLiteral("Plu Code"));
  EXPECT_EQ(title("TareWgtTbl"), QStringLiteral("Tare Wgt Tbl"));
  EXPECT_EQ(title("Tax1"), QStringLiteral("Tax1"));
  EXPECT_EQ(grid->Model()->ColumnTexts(Column("CndmntTyp")).Texts(), (QStringList{"Chain", "Table"}));
  EXPECT_EQ(grid->Model()->ColumnTexts(Column("Deposit")).Texts(), (QStringList{"No", "Yes"}));
  ASSERT_TRUE(grid->Model()->setData(grid->Model()->index(0, Column("CndmntTyp")), QStringLiteral("Table")));
  ASSERT_TRUE(grid->Model()->setData(grid->Model()->index(0, Column("Tax1")), QStringLiteral("Yes")));
  source->Post();
  EXPECT_FALSE(Field("CndmntTyp").toBool());
  EXPECT_TRUE(Field("Tax1").toBool());
}

TEST_F(PluGrid, RenumberPutsThePluMemoryInCodeOrderAndMakesAReplaceDue) {
  Store(Plu(), {PluRow(1, 500), PluRow(2, 20), PluRow(3, 3)});
  TfrmEcrPrgCrs3000PluGrd* grid = Grid();
  // With the answer No, the places stay 1, 2, 3 for codes 500, 20, 3, and no PLU Replace is due.
  // With Yes, the rows go into code order, code 3 at place 1 and 500 at place 3. A Replace is then
  // due and the next place becomes 4.
  prompter.answers = {Prompter::No};
  grid->btnRenmbPlu->click();
  EXPECT_EQ(Places(), (QList<std::pair<qint64, qint64>>{{3, 3}, {20, 2}, {500, 1}}));
  EXPECT_FALSE(PluReplaceState::Due(Plu()));
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("After Renumbering by PLU you will need to do a PLU Replace send before a "
                                                "PLU send.  This will reset all PLU totals.  Do you wish to continue?")});
  prompter.answers = {Prompter::Yes};
  grid->btnRenmbPlu->click();
  EXPECT_EQ(Places(), (QList<std::pair<qint64, qint64>>{{3, 1}, {20, 2}, {500, 3}}));
  EXPECT_TRUE(PluReplaceState::Due(Plu()));
  EXPECT_EQ(Shown().last(), QStringLiteral("PLU Renumber Is Completed"));
  EXPECT_EQ(grid->NextMemoryNumber, 4);
}

TEST_F(PluGrid, VerifyStopsAtTheFirstProblemOnItsRow) {
  // Row 2 lacks Gift, and row 3 has code 0 and no descriptor. Only the first problem is reported,
  // and the table cursor, the model's current row and the code box all move to that row (code 20,
  // row index 1).
  QVariantMap noGift = PluRow(2, 20);
  noGift.remove(QStringLiteral("Gift"));
  QVariantMap noCode = PluRow(3, 0);
  noCode.remove(QStringLiteral("Descriptor"));
  Store(Plu(), {PluRow(1, 10), noGift, noCode});
  TfrmEcrPrgCrs3000PluGrd* grid = Grid();
  grid->btnVerify->click();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Field Gift is blank")});
  EXPECT_EQ(Field("PluCode").toInt(), 20);
  EXPECT_EQ(grid->Model()->CurrentRow(), 1);
  EXPECT_EQ(grid->edtPLU->text(), QStringLiteral("20"));
}

TEST_F(PluGrid, VerifyNamesEachKindOfProblem) {
  struct Case {
    const char* field;
    QVariant value;
    const char* message;
  };
  // Each case changes one field of a row at place 1 with code 1, stored after a complete row at
  // place 2. The messages give the limits: a price within plus or minus 99999.99, Gift and ShftTyp
  // at most 99, PluCode at most 998999, and PieceCnt at least -999. A blank PluType and the
  // boundary values pass.
  const Case cases[] = {{"Memory Number", 0, "Field Memory Number must be greater than 0"},
                        {"PluCode", -4, "Field PluCode must be greater than 0"},
                        {"Descriptor", QString(), "Field Descriptor is blank"},
                        {"PriceHalo", QVariant(), "Field PriceHalo is blank"},
                        {"CndmntTyp", QVariant(), "Field CndmntTyp is blank"},
                        {"DisCat", QVariant(), "Field DisCat is blank"},
                        {"PluType", QVariant(), nullptr},
                        // values the register's fields cannot hold
                        {"PriceHalo", 123456789.99, "Field PriceHalo: Max Value is 99999.99"},
                        {"PriceHalo", -100000.0, "Field PriceHalo: Min Value is -99999.99"},
                        {"Gift", 100, "Field Gift: Max Value is 99"},
                        {"PluCode", 999001, "Field PluCode: Max Value is 998999"},
                        {"ShftTyp", 100, "Field ShftTyp: Max Value is 99"},
                        {"PieceCnt", -1000, "Field PieceCnt: Min Value is -999"},
                        {"PriceHalo", 99999.99, nullptr},
                        {"Gift", 45, nullptr}}; // nullptr: verified
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Each case empties the table first, so no rows carry over from the case before. The windows
    // and source are dropped at the end of the case, so the next Grid opens a fresh source over
    // the refilled table.
    TTable& table = Plu().OpenTable();
    while (!table.IsEmpty()) table.Delete();
    QVariantMap row = PluRow(1, 1);
    row[QLatin1String(c.field)] = c.value;
    Store(Plu(), {PluRow(2, 2), row});
    TfrmEcrPrgCrs3000PluGrd* grid = Grid();
    grid->btnVerify->click();
    // A null message means the table passes, which on this register reads as kVerified.
    EXPECT_EQ(Shown(), QStringList{c.message ? QLatin1String(c.message) : kVerified});
    forms.clear();
    source.reset();
  }
}

TEST_F(PluGrid, FillBlanksGivesMissingValuesTheirDefaultsAndStoresOnlyChangedRows) {
  // The blank row lacks eight fields, and Fill Blanks gives them a new row's values. The
  // descriptor is built from code 123 as PLU00123, Preset and Kitchen become true, Tax1 and
  // CndmntTyp become false rather than null, and price and DisCat become 0.
  QVariantMap blanks = PluRow(4, 123);
  for (const char* field : {"Descriptor", "Preset", "Tax1", "Kitchen", "CndmntTyp", "PriceHalo", "DisCat", "ShftTyp"})
    blanks.remove(QLatin1String(field));
  QVariantMap kept = PluRow(5, 124);
  // A false Preset is a value, not a blank, so Fill Blanks leaves it as it is.
  kept[QStringLiteral("Preset")] = false;
  Store(Plu(), {blanks, kept});
  TfrmEcrPrgCrs3000PluGrd* grid = Grid();
  grid->btnFillBlanks->click();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Fill Blanks has completed.")});
  TTable& table = Plu().OpenTable();
  table.First();
  const auto value = [&](const char* field) { return table.FieldByName(QLatin1String(field)).Value(); };
  EXPECT_EQ(value("Descriptor").toString(), QStringLiteral("PLU00123"));
  EXPECT_TRUE(value("Preset").toBool());
  EXPECT_TRUE(value("Kitchen").toBool());
  EXPECT_FALSE(value("Tax1").isNull());
  EXPECT_FALSE(value("Tax1").toBool());
  EXPECT_FALSE(value("CndmntTyp").toBool());
  EXPECT_EQ(value("PriceHalo").toDouble(), 0.0);
  EXPECT_EQ(value("DisCat").toInt(), 0);
  table.Next();
  EXPECT_FALSE(value("Preset").toBool()); // a value that is there stays
  // After the fill no field is blank, so Verify passes.
  grid->btnVerify->click();
  EXPECT_EQ(Shown(), QStringList{kVerified});
}

// Verify checks the places against the PLU memory of the register the window is open
// for, as the send does, and stands on the first row past it; within it, all is verified.
TEST_F(PluGrid, VerifyRefusesRowsPastTheRegistersPluMemoryAsTheSendDoes) {
  // Reading a memory allocation of 2000 PLUs for ROM 03.02 makes the register's PLU memory known
  // before the grid opens. Rows at 2001 and 9999 lie past it; the message lists both, and the
  // cursor stands on the first of them, code 20.
  QFile file(WorkFile(QStringLiteral("memalloc.ecr"), {Framed(MemAllocRecord("03.02", 2000))}));
  Program("tEcrPrgCrs3000MemAllocV302").ReadBlockFile(file);
  Store(Plu(), {PluRow(1, 10, QStringLiteral("COFFEE")), PluRow(2001, 20, QStringLiteral("TEA")),
                PluRow(9999, 30, QStringLiteral("CAKE"))});
  TfrmEcrPrgCrs3000PluGrd* grid = Grid();
  grid->btnVerify->click();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("The register holds 2000 PLUs (its memory allocation); these rows lie "
                                                "past them, at Memory Number 2001 (PLU 20 \"TEA\"), 9999 (PLU 30 "
                                                "\"CAKE\"). Renumber by PLU, or delete those rows.")});
  EXPECT_EQ(Field("PluCode").toInt(), 20);
  forms.clear();
  source.reset();
  TTable& table = Plu().OpenTable();
  // The cursor moves on only when a row is kept; the loop relies on Delete to leave it on the
  // following row.
  for (table.First(); !table.Eof();)
    if (table.FieldByName(QStringLiteral("Memory Number")).AsInteger() > 2000) table.Delete();
    else table.Next();
  // With the allocation known, the passing message carries no note about unchecked memory numbers.
  Grid()->btnVerify->click();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("PLU Table Verified")});
}

// Verify takes the rows in the table's order and stops at the first problem: a blank field
// of an earlier row comes before a row past the register's PLU memory.
TEST_F(PluGrid, VerifyTellsAnEarlierRowsProblemBeforeARowPastTheMemory) {
  QFile file(WorkFile(QStringLiteral("memalloc.ecr"), {Framed(MemAllocRecord("03.02", 2000))}));
  Program("tEcrPrgCrs3000MemAllocV302").ReadBlockFile(file);
  QVariantMap noGift = PluRow(2, 20, QStringLiteral("TEA"));
  noGift.remove(QStringLiteral("Gift"));
  // The blank Gift is at place 2 and the row past memory is at place 2001. The blank comes first
  // in table order, so that is what Verify reports.
  Store(Plu(), {PluRow(1, 10, QStringLiteral("COFFEE")), noGift, PluRow(2001, 30, QStringLiteral("CAKE"))});
  TfrmEcrPrgCrs3000PluGrd* grid = Grid();
  grid->btnVerify->click();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Field Gift is blank")});
  EXPECT_EQ(Field("PluCode").toInt(), 20);
}

// A value typed into a cell that its field cannot hold is refused there, with the
// message the detail window gives, and the row keeps its value.
TEST_F(PluGrid, ACellRefusesAValueItsFieldCannotHold) {
  // The cell's limit for Gift is 3, lower than the 99 that Verify uses. The descriptor takes 12
  // characters, so a 13-character text is one too many.
  QVariantMap row = PluRow(1, 10);
  row[QStringLiteral("PriceHalo")] = 1.5;
  row[QStringLiteral("Gift")] = 1;
  Store(Plu(), {row});
  TfrmEcrPrgCrs3000PluGrd* grid = Grid();
  TPrgGridModel& model = *grid->Model();
  struct Case {
    const char* field;
    QVariant typed;
    const char* message;
  };
  const Case cases[] = {{"PriceHalo", QStringLiteral("123456789.99"), "Max Value is 99999.99"},
                        {"Gift", 4, "Max Value is 3"},
                        {"Descriptor", QStringLiteral("THIRTEEN CHRS"), "\"THIRTEEN CHRS\" holds 13 characters; field \"Descriptor\" takes 12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    prompter.shown.clear();
    const QVariant before = Field(c.field);
    // A refused value makes setData return false, shows only the limit's message and leaves the
    // field as it was.
    EXPECT_FALSE(model.setData(model.index(0, Column(c.field)), c.typed, Qt::EditRole));
    EXPECT_EQ(Shown(), QStringList{QLatin1String(c.message)});
    EXPECT_EQ(Field(c.field), before);
  }
  // The edit length the model gives the descriptor's cell is that same 12.
  EXPECT_EQ(model.EditLength(Column("Descriptor")), 12);
  // The price limit includes its end: 99999.99 itself is stored.
  EXPECT_TRUE(model.setData(model.index(0, Column("PriceHalo")), QStringLiteral("99999.99"), Qt::EditRole));
  EXPECT_EQ(Field("PriceHalo").toDouble(), 99999.99);
}

TEST_F(PluGrid, FillBlanksOnACompleteTableStoresNothing) {
  Store(Plu(), {PluRow(1, 1), PluRow(2, 2)});
  TfrmEcrPrgCrs3000PluGrd* grid = Grid();
  grid->btnFillBlanks->click();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Fill Blanks has completed.")});
  // Run straight on the table with the register's limits, Fill Blanks returns how many rows it
  // stored. That is none on a complete table, and one after a row with a null Gift is added.
  EXPECT_EQ(PluTableCheck::FillBlanks(Table(), PrgFieldLimits(Plu(), PrgFieldLimits::Scope::Register)).stored, 0);
  QVariantMap blank = PluRow(3, 3);
  blank[QStringLiteral("Gift")] = QVariant(); // the new-row defaults would fill a missing one
  Store(Plu(), {blank});
  EXPECT_EQ(PluTableCheck::FillBlanks(Table(), PrgFieldLimits(Plu(), PrgFieldLimits::Scope::Register)).stored, 1);
}

class PluListing : public PluGrid {
protected:
  // Options go into the CRSExport settings that the export reads. When no headers value is given,
  // the Headers key is left as it was.
  void SetOptions(int listingIndex, std::optional<bool> headers) {
    auto settings = OpenSettingsFile(QStringLiteral("CRSExport"));
    settings->WriteInteger(QStringLiteral("ListingIndex"), listingIndex);
    if (headers) settings->WriteBoolean(QStringLiteral("Headers"), *headers);
  }
  QByteArray Export() {
    const QString file = dir.filePath(QStringLiteral("listing.txt"));
    // The file question is answered with the work file, then set back to an empty answer so later
    // grids do not write there. A file that was never written compares as "(not written)".
    TfrmEcrPrgCrs3000PluGrd::AskListingFile() = [file](QWidget*) { return file; };
    TfrmEcrPrgCrs3000PluGrd* grid = Grid();
    grid->btnInvtExp->click();
    TfrmEcrPrgCrs3000PluGrd::AskListingFile() = [](QWidget*) { return QString(); };
    QFile written(file);
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray("(not written)");
  }
  static QByteArray Expected(const char* name) {
    // The expected listings sit in the folder the build passes as TB_PLU_FORMS_TEST_DIR. A missing
    // file reads as "(missing)", so the comparison fails with a plain difference.
    QFile file(QStringLiteral(TB_PLU_FORMS_TEST_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
  }
  void StoreItems() {
    // A descriptor holding quotes, a negative item with a subgroup, and prices with and without
    // cents give each format something to quote and to write.
    QVariantMap negative = PluRow(2, 20, QStringLiteral("SODA \"L\""), 2.0);
    negative[QStringLiteral("Negative")] = true;
    negative[QStringLiteral("SubGrp")] = 7;
    Store(Plu(), {PluRow(1, 500, QStringLiteral("BURGER"), 1.5), negative, PluRow(3, 30, QStringLiteral("FRIES"), 12.25)});
  }
};

TEST_F(PluListing, EachFormatIsWrittenAsTheHandWrittenFile) {
  struct Case {
    int listingIndex;
    std::optional<bool> headers;
    const char* file;
  };
  // There are four cases: format 0 with no Headers setting written, formats 1 and 2 with headers,
  // and format 2 without them.
  const Case cases[] = {{0, std::nullopt, "listing0.txt"}, {1, true, "listing1.txt"}, {2, true, "listing2.txt"},
                        {2, false, "listing2-noheader.txt"}};
  StoreItems();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SetOptions(c.listingIndex, c.headers);
    EXPECT_EQ(Export(), Expected(c.file));
    // The windows are dropped so that the next case's grid is new and reads the options written
    // for it.
    forms.clear();
    source.reset();
  }
}

TEST_F(PluListing, AFormatOutsideTheThreeWritesNoHeaderAndTheFirstFormatsLines) {
  StoreItems();
  // Format 7 is none of the three, so it writes no header line and uses the lines of format 0, as
  // the expected file holds.
  SetOptions(7, true);
  EXPECT_EQ(Export(), Expected("listing7.txt"));
}

TEST_F(PluListing, CancellingTheDialogWritesNothing) {
  StoreItems();
  // An empty file name stands for a cancelled dialog: no file is written and no message is shown.
  TfrmEcrPrgCrs3000PluGrd::AskListingFile() = [](QWidget*) { return QString(); };
  Grid()->btnInvtExp->click();
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("listing.txt"))));
  EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(PluListing, AFileThatCannotBeWrittenIsReported) {
  StoreItems();
  // A path into folders that do not exist cannot be written. Exactly one message is shown, and it
  // starts with "Cannot write".
  const QString file = dir.filePath(QStringLiteral("no/such/folder/listing.txt"));
  TfrmEcrPrgCrs3000PluGrd::AskListingFile() = [file](QWidget*) { return file; };
  Grid()->btnInvtExp->click();
  TfrmEcrPrgCrs3000PluGrd::AskListingFile() = [](QWidget*) { return QString(); };
  const QStringList shown = Shown();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Cannot write"))) << shown[0].toStdString();
}
} // namespace

namespace {
class PluGridLinks : public PluGrid {
protected:
  // COFFEE links code 12, which MILK has. MILK links nothing (LinkPlu 0), and TEA links 999, which
  // no PLU has. The lookup is the model's last column.
  void SetUp() override {
    QVariantMap coffee = PluRow(1, 11, QStringLiteral("COFFEE"));
    coffee[QStringLiteral("LinkPlu")] = 12;
    QVariantMap orphan = PluRow(3, 13, QStringLiteral("TEA"));
    orphan[QStringLiteral("LinkPlu")] = 999;
    Store(Plu(), {coffee, PluRow(2, 12, QStringLiteral("MILK")), orphan});
    grid = Grid();
    model = grid->Model();
    lookup = model->columnCount() - 1;
  }
  // Reads the lookup's text on the given row. Declaring it here hides the fixture's Shown() inside
  // these tests.
  QString Shown(int row) { return model->data(model->index(row, lookup)).toString(); }

  TfrmEcrPrgCrs3000PluGrd* grid = nullptr;
  TPrgGridModel* model = nullptr;
  int lookup = -1;
};

TEST_F(PluGridLinks, TheLinkedPlusNameShowsRightAfterTheLinkByItsCode) {
  ASSERT_TRUE(model->IsLookup(lookup));
  EXPECT_EQ(model->headerData(lookup, Qt::Horizontal).toString(), QStringLiteral("LkupPlu"));
  QHeaderView* header = grid->DBGrid1->horizontalHeader();
  // The lookup is last in the model, yet it is placed visually just after LinkPlu.
  EXPECT_EQ(header->visualIndex(lookup), header->visualIndex(Column("LinkPlu")) + 1);
  // Rows in memory-number order: COFFEE links code 12, MILK links nothing, TEA a code no PLU has.
  EXPECT_EQ(Shown(0), QStringLiteral("MILK"));
  EXPECT_EQ(Shown(1), QString());
  EXPECT_EQ(Shown(2), QString());
  // The lookup is shown only: it is not editable, and a write to it is refused.
  EXPECT_FALSE(model->flags(model->index(0, lookup)).testFlag(Qt::ItemIsEditable));
  EXPECT_FALSE(model->setData(model->index(0, lookup), QStringLiteral("X")));
}

TEST_F(PluGridLinks, AnEditedLinkShowsItsNewNameBeforeItIsPosted) {
  // TEA's link is set to 11 in the model. The lookup follows before the row is posted and keeps
  // the name after.
  ASSERT_TRUE(model->setData(model->index(2, Column("LinkPlu")), 11));
  EXPECT_EQ(Shown(2), QStringLiteral("COFFEE"));
  source->Post();
  EXPECT_EQ(Shown(2), QStringLiteral("COFFEE"));
}

TEST_F(PluGridLinks, ARenamedPluShowsItsNewNameInTheRowsLinkingIt) {
  // MILK is renamed CREAM through the table, and COFFEE's row, which links MILK's code, shows the
  // new name.
  model->GoToRow(1);
  source->Edit();
  Table().FieldByName(QStringLiteral("Descriptor")).SetAsString(QStringLiteral("CREAM"));
  source->Post();
  EXPECT_EQ(Shown(0), QStringLiteral("CREAM"));
}

TEST_F(PluGridLinks, ClickingTheLookupsTitleKeepsTheOrder) {
  // Clicking the lookup's title leaves the table's index as it was; the grid does not sort by the
  // lookup.
  const QString index = Table().IndexName();
  grid->DBGrid1TitleClick(lookup);
  EXPECT_EQ(Table().IndexName(), index);
}
} // namespace

// A number cell's editor covers its cell, so nothing of the old value shows through beside
// its arrows; Enter answers a price the field cannot hold as Tab does, with the limit's
// message, and the row keeps its price.
TEST_F(PluGrid, EnterAndTabAnswerAPriceOutOfRangeAlike) {
  QVariantMap row = PluRow(1, 10);
  row[QStringLiteral("PriceHalo")] = 1.5;
  Store(Plu(), {row});
  TfrmEcrPrgCrs3000PluGrd* grid = Grid();
  // The same row and price are tried first with Enter and then with Tab.
  const QModelIndex price = grid->Model()->index(0, Column("PriceHalo"));
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
    SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
    prompter.shown.clear();
    grid->DBGrid1->setFocus();
    grid->DBGrid1->setCurrentIndex(price);
    grid->DBGrid1->edit(price);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    // Climbs from the focused editor to the widget placed directly on the viewport, which is the
    // one that covers the cell.
    QWidget* cellEditor = editor;
    while (cellEditor->parentWidget() && cellEditor->parentWidget() != grid->DBGrid1->viewport())
      cellEditor = cellEditor->parentWidget();
    EXPECT_TRUE(cellEditor->autoFillBackground()) << cellEditor->metaObject()->className();
    // Ctrl+A selects the editor's whole text, so the typed price replaces it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("123456789.99"));
    QTest::keyClick(editor, key);
    QApplication::processEvents();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Max Value is 99999.99")});
    EXPECT_EQ(Field("PriceHalo").toDouble(), 1.5);
    // If the editor is still open, Escape closes it so the next key starts from the grid.
    if (QApplication::focusWidget() && grid->DBGrid1->viewport()->isAncestorOf(QApplication::focusWidget()))
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }
}

namespace {
// Opens the cell's editor with F2, types the text over its whole text (nothing: empties
// it) and leaves with the key.
void TypeIntoCell(QTableView& view, const QModelIndex& cell, const QString& text, Qt::Key leave = Qt::Key_Return) {
  // Each call starts from the grid with the cell made current, and F2 opens its editor.
  view.setFocus();
  view.setCurrentIndex(cell);
  QTest::keyClick(&view, Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  // Ctrl+A has selected the whole text, so Delete empties it; typing the empty text then adds
  // nothing.
  if (text.isEmpty()) QTest::keyClick(editor, Qt::Key_Delete);
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, leave);
  QApplication::processEvents();
}
} // namespace

// A PLU's code cell refuses 0 and an emptied code, which no PLU has and an import of the
// table's export would refuse, with the reason; the row keeps its code. A code typed in
// range is taken. A row that holds such a code from before (a table of an older program)
// is no row the user changed: its code cell opened and left stores nothing and says
// nothing, and its other cells still take values.
TEST_F(PluGrid, TheCodeCellRefusesACodeNoPluHas) {
  // Row 2 already holds code 0, while row 1 takes the typed codes.
  Store(Plu(), {PluRow(1, 10), PluRow(2, 0)});
  TfrmEcrPrgCrs3000PluGrd* grid = Grid();
  QTableView& view = *grid->DBGrid1;
  const QModelIndex code = grid->Model()->index(0, Column("PluCode"));
  // "000" is read as 0, so it gets the same refusal as "0". An emptied cell gets its own wording,
  // and 25 lies within 1 to 998999, so it is stored.
  const struct {
    const char* typed;
    const char* refusal; // empty: taken
    int stored;
  } cases[] = {
      {"0", "Field \"PluCode\" holds 0, which is no PLU code (the PLUs are 1 to 998999)", 10},
      {"", "Field \"PluCode\" holds no value, which is no PLU code (the PLUs are 1 to 998999)", 10},
      {"000", "Field \"PluCode\" holds 0, which is no PLU code (the PLUs are 1 to 998999)", 10},
      {"25", "", 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    prompter.shown.clear();
    TypeIntoCell(view, code, QLatin1String(c.typed));
    EXPECT_EQ(Shown(), *c.refusal ? QStringList{QLatin1String(c.refusal)} : QStringList());
    EXPECT_EQ(Field("PluCode").toInt(), c.stored);
    if (QApplication::focusWidget() && view.viewport()->isAncestorOf(QApplication::focusWidget()))
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }

  prompter.shown.clear();
  const QModelIndex stored = grid->Model()->index(1, Column("PluCode"));
  // Row 2's code cell is opened and left without typing, once with Tab and once with Return;
  // neither stores anything or shows a message.
  for (const Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
    view.setFocus();
    view.setCurrentIndex(stored);
    QTest::keyClick(&view, Qt::Key_F2);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), leave);
    QApplication::processEvents();
  }
  // Row 2's other cells still take values: the descriptor TEA is stored while the code stays 0.
  TypeIntoCell(view, grid->Model()->index(1, Column("Descriptor")), QStringLiteral("TEA"));
  EXPECT_TRUE(Shown().isEmpty()) << Shown().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Field("PluCode").toInt(), 0);
  EXPECT_EQ(Field("Descriptor").toString(), QStringLiteral("TEA"));
}

// The listing file's save dialog: a name typed without an extension names a text file.
TEST(PluGridListingFile, ANameTypedWithoutAnExtensionGetsTxt) {
  // The probe answers the next save dialog with the given name. "items" comes back as items.txt,
  // while "items.lst", which already has an extension, comes back as typed.
  FileDialogProbe probe;
  const QString typed = QDir(probe.Elsewhere()).filePath(QStringLiteral("items"));
  probe.AnswerNext(typed);
  EXPECT_EQ(TfrmEcrPrgCrs3000PluGrd::DlgFile(nullptr).toStdString(), (typed + QStringLiteral(".txt")).toStdString());
  const QString named = QDir(probe.Elsewhere()).filePath(QStringLiteral("items.lst"));
  probe.AnswerNext(named);
  EXPECT_EQ(TfrmEcrPrgCrs3000PluGrd::DlgFile(nullptr).toStdString(), named.toStdString());
}
