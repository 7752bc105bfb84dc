// The look-up detail window: what each type shows, the naming of chosen function keys from
// the catalogue and of chosen PLUs from the PLU table, the PLU check on leaving a box, and
// what OK stores.
#include "PluFormsFixture.h"

#include "programming/framework/TPrgGridModel.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"
#include "programming/framework/forms/TPrgNavButton.h"
#include "programming/tables/forms/TFrmEcrPrgCrs3000LkupFm.h"
#include "programming/tables/plu/PluReplaceState.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {
class LookupDetail : public PluFormsFixture {
protected:
  LookupDetail() { Store(Plu(), {PluRow(1, 100, QStringLiteral("COFFEE")), PluRow(2, 123456, QStringLiteral("TEA"))}); }
  tEcrPrg& Lookups() { return Program("tEcrPrgCrs3000Lkup"); }
  static QVariantMap LookupRow(int number, int type, QList<int> codes) {
    QVariantMap row{{"PluCode", number}, {"Descriptor", QStringLiteral("LOOK %1").arg(number)}, {"Manager Control", false},
                    {"Lookup Type", type}};
    for (int k = 1; k <= 7; ++k) row.insert(QStringLiteral("Function/Menu Code%1").arg(k), codes.value(k - 1));
    return row;
  }
  TFrmEcrPrgCrs3000LkupFm* Detail() {
    auto* detail = Make<TFrmEcrPrgCrs3000LkupFm>(Lookups(), Lookups().GetDetailFormClass());
    EXPECT_NE(detail, nullptr);
    Activate(detail);
    return detail;
  }
  static void Choose(TFrmEcrPrgCrs3000LkupFm* detail, const char* type) {
    for (QRadioButton* choice : detail->RGLookup->findChildren<QRadioButton*>())
      if (choice->text() == QLatin1String(type)) choice->click();
  }
  // Types into code box k (from 1), key by key.
  static void TypeCode(TFrmEcrPrgCrs3000LkupFm* detail, int k, const QString& text) {
    QLineEdit* box = detail->edtFuncMenuCode[k - 1];
    box->setFocus();
    box->selectAll();
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
    else QTest::keyClicks(box, text);
  }
  static QStringList Boxes(TFrmEcrPrgCrs3000LkupFm* detail) {
    QStringList texts;
    for (QLineEdit* box : detail->edtFuncMenuCode) texts << box->text();
    return texts;
  }
  // The last records of the PLU send, which carries the look-ups after the PLUs.
  QByteArray SentLookups(int count) {
    PluReplaceState::Clear(Plu()); // a PLU send is refused while a renumbering of another test waits
    const QString path = dir.filePath(QStringLiteral("plu.ecr"));
    {
      QFile file(path);
      Plu().WriteBlockFile(file, true);
    }
    const QList<QByteArray> blocks = Blocks(path);
    return blocks.isEmpty() ? QByteArray() : blocks.last().right(count * 50);
  }
  static QStringList Names(TFrmEcrPrgCrs3000LkupFm* detail) {
    QStringList names;
    for (QLabel* label : detail->lblPLU) names << label->text();
    return names;
  }
};

TEST_F(LookupDetail, EachTypeShowsItsOwnGroups) {
  struct Case {
    int type;
    bool functionMenu, mlu, finder;
  };
  const Case cases[] = {{0, true, false, true}, {1, true, false, false}, {2, false, true, false}};
  Store(Lookups(), {LookupRow(1, 0, {}), LookupRow(2, 1, {}), LookupRow(3, 2, {})});
  TFrmEcrPrgCrs3000LkupFm* detail = Detail();
  EXPECT_EQ(detail->windowTitle(), QStringLiteral("Look-Ups"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_EQ(Field("Lookup Type").toInt(), c.type);
    EXPECT_EQ(detail->SelectedChoice(), c.type);
    EXPECT_EQ(detail->grpFunctionMenu->isVisible(), c.functionMenu);
    EXPECT_EQ(detail->gbMlu->isVisible(), c.mlu);
    EXPECT_EQ(detail->grdFunctions->isVisible(), c.finder);
    EXPECT_EQ(detail->lblFunctionFinder->isVisible(), c.finder);
    detail->NextButton->click();
  }
}

TEST_F(LookupDetail, AFunctionLookUpNamesItsKeysAndListsTheCatalogueByTitle) {
  // "X/Time" (key 11) sorts last by title.
  Store(Lookups(), {LookupRow(1, 0, {11, 95, 300, 0})});
  TFrmEcrPrgCrs3000LkupFm* detail = Detail();
  EXPECT_EQ(Names(detail), (QStringList{"X/Time", "Subtotal", "Invalid Function", "0", "0", "0", "0"}));
  ASSERT_EQ(detail->grdFunctions->rowCount(), 252);
  EXPECT_EQ(detail->grdFunctions->item(251, 0)->text(), QStringLiteral("X/Time"));
  EXPECT_EQ(detail->grdFunctions->item(251, 1)->text(), QStringLiteral("11"));
  EXPECT_EQ(detail->grdFunctions->item(0, 0)->text(), QStringLiteral("#"));
  TypeCode(detail, 3, QStringLiteral("31"));
  EXPECT_EQ(detail->lblPLU[2]->text(), QStringLiteral("Void"));
  TypeCode(detail, 3, QStringLiteral("20"));
  EXPECT_EQ(detail->lblPLU[2]->text(), QStringLiteral("Invalid Function"));
}

TEST_F(LookupDetail, APluLookUpNamesItsPlusAsTheyAreTypedAndRefusesOnesNotInTheFile) {
  Store(Lookups(), {LookupRow(1, 0, {})});
  TFrmEcrPrgCrs3000LkupFm* detail = Detail();
  Choose(detail, "PLU");
  EXPECT_FALSE(detail->grdFunctions->isVisible());
  TypeCode(detail, 1, QStringLiteral("123456"));
  EXPECT_EQ(detail->lblPLU[0]->text(), QStringLiteral("TEA"));
  TypeCode(detail, 2, QStringLiteral("555"));
  EXPECT_EQ(detail->lblPLU[1]->text(), QString());
  QTest::keyClick(detail->edtFuncMenuCode[1], Qt::Key_Tab);
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Not in PLU File")});
  EXPECT_EQ(detail->edtFuncMenuCode[1]->text(), QStringLiteral("0"));
  EXPECT_EQ(detail->edtFuncMenuCode[0]->text(), QStringLiteral("123456"));
}

// A message box takes the focus from the box being left: that second leaving shows no
// second message.
TEST_F(LookupDetail, NotInPluFileIsShownOnceWhenTheMessageTakesTheFocus) {
  class FocusTaking final : public Prompter {
  public:
    std::function<void()> during;
    QStringList texts;
    Answer Ask(Kind, const QString&, const QString& text, int, Answer answer) override {
      texts << text;
      if (during) std::exchange(during, nullptr)();
      return answer;
    }
  } taking;
  Store(Lookups(), {LookupRow(1, 1, {})});
  TFrmEcrPrgCrs3000LkupFm* detail = Detail();
  const ScopedPrompter scoped(taking);
  TypeCode(detail, 2, QStringLiteral("555"));
  taking.during = [detail] { Q_EMIT detail->edtFuncMenuCode[1]->editingFinished(); };
  QTest::keyClick(detail->edtFuncMenuCode[1], Qt::Key_Tab);
  EXPECT_EQ(taking.texts, QStringList{QStringLiteral("Not in PLU File")});
  EXPECT_EQ(detail->edtFuncMenuCode[1]->text(), QStringLiteral("0"));
}

TEST_F(LookupDetail, AnEmptiedBoxOfAPluLookUpBecomesZero) {
  Store(Lookups(), {LookupRow(1, 1, {100, 100})});
  TFrmEcrPrgCrs3000LkupFm* detail = Detail();
  EXPECT_EQ(Names(detail).mid(0, 3), (QStringList{"COFFEE", "COFFEE", ""}));
  TypeCode(detail, 2, QString());
  EXPECT_EQ(detail->edtFuncMenuCode[1]->text(), QStringLiteral("0"));
  EXPECT_EQ(detail->lblPLU[1]->text(), QString());
}

TEST_F(LookupDetail, OkStoresTheBoxesAndTheType) {
  Store(Lookups(), {LookupRow(1, 0, {12})});
  TFrmEcrPrgCrs3000LkupFm* detail = Detail();
  Choose(detail, "PLU");
  TypeCode(detail, 1, QStringLiteral("100"));
  TypeCode(detail, 4, QStringLiteral("123456"));
  detail->btnOK->click();
  TTable& table = Lookups().OpenTable();
  table.First();
  EXPECT_EQ(table.FieldByName(QStringLiteral("Lookup Type")).AsInteger(), 1);
  EXPECT_EQ(table.FieldByName(QStringLiteral("Function/Menu Code1")).AsInteger(), 100);
  EXPECT_EQ(table.FieldByName(QStringLiteral("Function/Menu Code4")).AsInteger(), 123456);
}

TEST_F(LookupDetail, AnMluLookUpStoresItsOneNumber) {
  Store(Lookups(), {LookupRow(1, 2, {7, 5, 5})});
  TFrmEcrPrgCrs3000LkupFm* detail = Detail();
  Type(detail, "edtFuncMenuCode1asMlu", QStringLiteral("25"));
  detail->btnOK->click();
  TTable& table = Lookups().OpenTable();
  table.First();
  EXPECT_EQ(table.FieldByName(QStringLiteral("Function/Menu Code1")).AsInteger(), 25);
  EXPECT_EQ(table.FieldByName(QStringLiteral("Lookup Type")).AsInteger(), 2);
  EXPECT_EQ(table.FieldByName(QStringLiteral("Function/Menu Code2")).AsInteger(), 5); // the others stay
}

// A code box of a function look-up takes what a function key's two-byte place holds, 0 to
// 9999: anything else stops OK with the limit, and the row keeps its codes.
TEST_F(LookupDetail, ACodeItsTypesPlaceCannotHoldStopsOk) {
  Store(Lookups(), {LookupRow(1, 0, {12})});
  TFrmEcrPrgCrs3000LkupFm* detail = Detail();
  const struct {
    int box;
    const char* text;
    const char* refusal;
  } cases[] = {{1, "-5", "Min Value is 0"}, {3, "12345", "Max Value is 9999"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TypeCode(detail, c.box, QLatin1String(c.text));
    detail->btnOK->click();
    EXPECT_EQ(Shown(), QStringList{QLatin1String(c.refusal)});
    EXPECT_TRUE(detail->isVisible());
    TypeCode(detail, c.box, QStringLiteral("0"));
  }
  EXPECT_EQ(Field("Function/Menu Code1").toInt(), 12);
  TypeCode(detail, 1, QStringLiteral("9999"));
  detail->btnOK->click();
  EXPECT_TRUE(Shown().isEmpty());
  TTable& table = Lookups().OpenTable();
  table.First();
  EXPECT_EQ(table.FieldByName(QStringLiteral("Function/Menu Code1")).AsInteger(), 9999);
}

// What the register keeps, OK without a change keeps: a look-up of a type no choice stands
// for (shown as Function, with no stray limit), and function keys and a menu look-up of
// the register's FF FF.
TEST_F(LookupDetail, OkWithoutAChangeKeepsWhatTheRegisterSent) {
  const QList<QVariantMap> rows{LookupRow(1, 3, {0, 0, 0, 0, 0, 0, 0}), LookupRow(2, 0, {65535, 9999, 65535}),
                                LookupRow(3, 2, {65535})};
  Store(Lookups(), rows);
  const auto stored = [this] {
    QList<QVariantMap> all;
    TTable& table = Table();
    for (table.First(); !table.Eof(); table.Next()) {
      QVariantMap row;
      for (int i = 0; i < table.FieldCount(); ++i) row.insert(table.Fields(i).FieldName(), table.Fields(i).Value());
      all << row;
    }
    return all;
  };
  TFrmEcrPrgCrs3000LkupFm* detail = Detail();
  EXPECT_EQ(detail->SelectedChoice(), TFrmEcrPrgCrs3000LkupFm::Function);
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    detail->btnOK->click();
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('\n').toStdString();
    EXPECT_FALSE(detail->isVisible());
    if (row < 3) {
      source->Next();
      Activate(detail);
    }
  }
  EXPECT_EQ(stored(), rows);

  // A type chosen is a change: the row takes it.
  source->First();
  Activate(detail);
  Choose(detail, "PLU");
  detail->btnOK->click();
  EXPECT_EQ(stored().value(0).value("Lookup Type"), 1);
}

// A look-up of a type no choice stands for shows as Function, and goes out as the window
// shows it once a code is typed into it: the row takes the function type, its other boxes
// show 0 at once, and the register gets function entries (FF and the key's two BCD digits),
// not the code as the bytes of the type it had. A row the user leaves alone keeps its type
// and its entries' bytes.
TEST_F(LookupDetail, ACodeTypedIntoALookUpOfATypeNoChoiceStandsForGoesOutAsTheWindowShowsIt) {
  const QList<int> entries{0x010203, 0xFF0012, 0, 0, 0, 0, 0x000001};
  Store(Lookups(), {LookupRow(1, 3, entries), LookupRow(2, 0x10, entries)});
  TFrmEcrPrgCrs3000LkupFm* detail = Detail();
  EXPECT_EQ(detail->SelectedChoice(), TFrmEcrPrgCrs3000LkupFm::Function);
  EXPECT_EQ(Boxes(detail), (QStringList{"66051", "16711698", "0", "0", "0", "0", "1"}));
  TypeCode(detail, 3, QStringLiteral("30"));
  EXPECT_EQ(Boxes(detail), (QStringList{"0", "0", "30", "0", "0", "0", "0"}));
  EXPECT_EQ(detail->lblPLU[2]->text(), QStringLiteral("Clear"));
  EXPECT_EQ(detail->SelectedChoice(), TFrmEcrPrgCrs3000LkupFm::Function);
  detail->NextButton->click();
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(Field("PluCode").toInt(), 2);
  detail->btnOK->click();
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_FALSE(detail->isVisible());

  const QByteArray sent = SentLookups(2);
  EXPECT_EQ(sent.left(50).toHex(' '), QByteArray("99 90 01 00 4c 4f 4f 4b 20 31 20 20 20 20 20 20 00 00 "
                                                 "ff 00 00 ff 00 00 ff 00 30 ff 00 00 ff 00 00 ff 00 00 ff 00 00 "
                                                 "00 00 00 00 00 00 00 00 00 00 00"));
  EXPECT_EQ(sent.mid(50).toHex(' '), QByteArray("99 90 02 00 4c 4f 4f 4b 20 32 20 20 20 20 20 20 00 10 "
                                                "01 02 03 ff 00 12 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 "
                                                "00 00 00 00 00 00 00 00 00 00 00"));
}

// A look-up of a type no choice stands for, shown after a menu look-up, shows as MLU (the
// choice stays as it was), its box the entry's bytes as a number. A number typed into that
// box makes it the menu look-up the window shows: the register gets the type 02 and the
// number in two BCD bytes, not the number as the bytes of the type it had.
TEST_F(LookupDetail, ANumberTypedIntoTheMluBoxOfALookUpOfATypeNoChoiceStandsForGoesOutAsMlu) {
  Store(Lookups(), {LookupRow(1, 2, {7}), LookupRow(2, 3, {0xFF0012, 0, 0, 0, 0, 0, 0x000001})});
  TFrmEcrPrgCrs3000LkupFm* detail = Detail();
  detail->NextButton->click();
  ASSERT_EQ(Field("PluCode").toInt(), 2);
  EXPECT_EQ(detail->SelectedChoice(), TFrmEcrPrgCrs3000LkupFm::Mlu);
  EXPECT_EQ(detail->findChild<QLineEdit*>(QStringLiteral("edtFuncMenuCode1asMlu"))->text(), QStringLiteral("16711698"));
  Type(detail, "edtFuncMenuCode1asMlu", QStringLiteral("25"));
  detail->btnOK->click();
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(Field("Lookup Type").toInt(), 2);
  EXPECT_EQ(Field("Function/Menu Code1").toInt(), 25);
  EXPECT_EQ(SentLookups(1).toHex(' '), QByteArray("99 90 02 00 4c 4f 4f 4b 20 32 20 20 20 20 20 20 00 02 00 25 "
                                                  "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                                  "00 00 00 00 00 00 00 00 00 00 00"));
}

// A look-up of a type no choice stands for, shown after a PLU look-up, shows as PLU (the
// choice stays as it was). Leaving its boxes untyped checks nothing: its entries are the
// register's bytes, not PLU codes, and OK keeps them. A code typed makes it the PLU
// look-up the window shows.
TEST_F(LookupDetail, ALookUpOfATypeNoChoiceStandsForShownAsPluIsCheckedOnlyOnceTypedInto) {
  Store(Lookups(), {LookupRow(1, 1, {100}), LookupRow(2, 3, {0x010203, 0, 0, 0, 0, 0, 0x000001})});
  TFrmEcrPrgCrs3000LkupFm* detail = Detail();
  detail->NextButton->click();
  ASSERT_EQ(Field("PluCode").toInt(), 2);
  EXPECT_EQ(detail->SelectedChoice(), TFrmEcrPrgCrs3000LkupFm::Plu);
  detail->edtFuncMenuCode[0]->setFocus();
  QTest::keyClick(detail->edtFuncMenuCode[0], Qt::Key_Tab);
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(Boxes(detail), (QStringList{"66051", "0", "0", "0", "0", "0", "1"}));
  detail->PrevButton->click();
  EXPECT_EQ(Field("PluCode").toInt(), 1);
  detail->NextButton->click();
  EXPECT_EQ(Field("Lookup Type").toInt(), 3);
  EXPECT_EQ(Field("Function/Menu Code1").toInt(), 0x010203);

  TypeCode(detail, 2, QStringLiteral("123456"));
  EXPECT_EQ(Boxes(detail), (QStringList{"0", "123456", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(detail->lblPLU[1]->text(), QStringLiteral("TEA"));
  detail->btnOK->click();
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(Field("Lookup Type").toInt(), 1);
  EXPECT_EQ(Field("Function/Menu Code1").toInt(), 0);
  EXPECT_EQ(Field("Function/Menu Code2").toInt(), 123456);
  EXPECT_EQ(Field("Function/Menu Code7").toInt(), 0);
}

// A code typed into a look-up of a type no choice stands for is held to what its box holds
// as the type the window shows: a function key's 9999. OK stops, and the row keeps what
// it had until the code is one the type holds.
TEST_F(LookupDetail, ACodeTypedIntoALookUpOfATypeNoChoiceStandsForIsHeldToTheShownType) {
  Store(Lookups(), {LookupRow(1, 3, {0x010203})});
  TFrmEcrPrgCrs3000LkupFm* detail = Detail();
  TypeCode(detail, 4, QStringLiteral("123456"));
  detail->btnOK->click();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Max Value is 9999")});
  EXPECT_TRUE(detail->isVisible());
  EXPECT_EQ(Field("Lookup Type").toInt(), 3);
  EXPECT_EQ(Field("Function/Menu Code1").toInt(), 0x010203);
  TypeCode(detail, 4, QStringLiteral("9999"));
  detail->btnOK->click();
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_FALSE(detail->isVisible());
  EXPECT_EQ(Field("Lookup Type").toInt(), 0);
  EXPECT_EQ(Field("Function/Menu Code1").toInt(), 0);
  EXPECT_EQ(Field("Function/Menu Code4").toInt(), 9999);
}

// A menu look-up's one number takes what its two-byte place holds, 0 to 9999, as a function
// key does: more stops OK with the limit.
TEST_F(LookupDetail, AnMluNumberItsPlaceCannotHoldStopsOk) {
  Store(Lookups(), {LookupRow(1, 2, {7})});
  TFrmEcrPrgCrs3000LkupFm* detail = Detail();
  Type(detail, "edtFuncMenuCode1asMlu", QStringLiteral("10000"));
  detail->btnOK->click();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Max Value is 9999")});
  EXPECT_TRUE(detail->isVisible());
  Type(detail, "edtFuncMenuCode1asMlu", QStringLiteral("9999"));
  detail->btnOK->click();
  EXPECT_TRUE(Shown().isEmpty());
  TTable& table = Lookups().OpenTable();
  table.First();
  EXPECT_EQ(table.FieldByName(QStringLiteral("Function/Menu Code1")).AsInteger(), 9999);
}

// The grid holds a choice to what the row's type sends, a cell at a time: a function key
// above 9999 is refused, naming the field, and so is a type the row's choices do not fit;
// a PLU code of six digits and a menu look-up's unsent choice are taken.
TEST_F(LookupDetail, TheGridRefusesAChoiceTheRowsTypeCannotSend) {
  Store(Lookups(), {LookupRow(1, 0, {12}), LookupRow(2, 1, {123456}), LookupRow(3, 2, {42})});
  auto* grid = Make<TFrmEcrPrgMntGrd>(Lookups(), Lookups().GetMaintFormClass());
  ASSERT_NE(grid, nullptr);
  Activate(grid);
  TPrgGridModel* model = grid->Model();
  const struct {
    int row;
    const char* field;
    const char* typed;
    const char* refusal;
  } cases[] = {{0, "Function/Menu Code2", "12345", "Field \"Function/Menu Code2\": Max Value is 9999"},
               {1, "Lookup Type", "FUNCTION", "Field \"Function/Menu Code1\": Max Value is 9999"},
               {1, "Function/Menu Code2", "12345", ""},
               {2, "Function/Menu Code2", "12345", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    const int column = Table().FieldByName(QLatin1String(c.field)).Index();
    const QString before = model->data(model->index(c.row, column)).toString();
    const bool refused = *c.refusal != 0;
    EXPECT_EQ(model->setData(model->index(c.row, column), QLatin1String(c.typed), Qt::EditRole), !refused);
    EXPECT_EQ(Shown(), refused ? QStringList{QLatin1String(c.refusal)} : QStringList());
    EXPECT_EQ(model->data(model->index(c.row, column)).toString(), refused ? before : QLatin1String(c.typed));
    source->Post();
  }
}

// The look-up's number and its menu look-up are held to their fields' limits where they
// are typed: in the window, and in the grid.
TEST_F(LookupDetail, ANegativeNumberIsRefusedWhereItIsTyped) {
  Store(Lookups(), {LookupRow(1, 2, {7})});
  TFrmEcrPrgCrs3000LkupFm* detail = Detail();
  Type(detail, "edtCode", QStringLiteral("-5"));
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Min Value is 0")});
  EXPECT_EQ(Field("PluCode").toInt(), 0);
  Type(detail, "edtFuncMenuCode1asMlu", QStringLiteral("-25"));
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Min Value is 0")});
  EXPECT_EQ(Field("Function/Menu Code1").toInt(), 0);
  detail->btnCancel->click();
  forms.clear();

  auto* grid = Make<TFrmEcrPrgMntGrd>(Lookups(), Lookups().GetMaintFormClass());
  ASSERT_NE(grid, nullptr);
  Activate(grid);
  TPrgGridModel* model = grid->Model();
  for (const char* field : {"PluCode", "Function/Menu Code4"}) {
    SCOPED_TRACE(field);
    EXPECT_FALSE(model->setData(model->index(0, Table().FieldByName(QLatin1String(field)).Index()), QStringLiteral("-5"),
                                Qt::EditRole));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Min Value is 0")});
  }
  EXPECT_EQ(Field("PluCode").toInt(), 1);
  EXPECT_EQ(Field("Function/Menu Code4").toInt(), 0);
}

TEST_F(LookupDetail, ABoxThatHoldsNoNumberStopsOkWithTheConversionError) {
  Store(Lookups(), {LookupRow(1, 0, {12})});
  TFrmEcrPrgCrs3000LkupFm* detail = Detail();
  TypeCode(detail, 2, QStringLiteral("1x"));
  detail->btnOK->click();
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("'1x' is not a valid integer value")});
  EXPECT_TRUE(detail->isVisible());
  EXPECT_EQ(Table().State(), TDataSetState::Edit);
}
} // namespace

// The look-ups' grid shows "Lookup Type" as its texts (nothing for a type it has no text
// for) and takes typed text by the words it contains.
TEST_F(LookupDetail, TheGridShowsTheLookupTypeAsFunctionPluOrMluAndTakesTheWordsTyped) {
  Store(Lookups(), {LookupRow(1, 0, {}), LookupRow(2, 1, {}), LookupRow(3, 2, {}), LookupRow(4, 7, {})});
  auto* grid = Make<TFrmEcrPrgMntGrd>(Lookups(), Lookups().GetMaintFormClass());
  ASSERT_NE(grid, nullptr);
  Activate(grid);
  TPrgGridModel* model = grid->Model();
  const int column = Table().FieldByName(QStringLiteral("Lookup Type")).Index();
  ASSERT_TRUE(model->HasTexts(column));
  QStringList shown;
  for (int row = 0; row < 4; ++row) shown << model->data(model->index(row, column)).toString();
  EXPECT_EQ(shown, QStringList({"FUNCTION", "PLU", "MLU", ""}));

  EXPECT_TRUE(model->setData(model->index(0, column), QStringLiteral(" my mlu "), Qt::EditRole));
  source->Post();
  EXPECT_EQ(model->data(model->index(0, column)).toString(), "MLU");
  EXPECT_FALSE(model->setData(model->index(1, column), QStringLiteral("SOMETHING"), Qt::EditRole));
  EXPECT_EQ(model->data(model->index(1, column)).toString(), "PLU") << "a text naming no type changes nothing";

  // The cell's list takes typing, letters only.
  grid->DBGrid1->setCurrentIndex(model->index(2, column));
  grid->DBGrid1->edit(model->index(2, column));
  auto* list = grid->DBGrid1->findChild<QComboBox*>(QStringLiteral("PickList"));
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isEditable());
  list->lineEdit()->selectAll();
  QTest::keyClicks(list->lineEdit(), QStringLiteral("plu 5"));
  EXPECT_EQ(list->currentText(), QStringLiteral("plu"));
  QTest::keyClick(list, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(model->data(model->index(2, column)).toString(), "PLU");
}
