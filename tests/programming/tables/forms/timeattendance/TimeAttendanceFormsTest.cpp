// The time-and-attendance windows: the options window's range checks on leaving its
// three number edits and on OK, the authority level's windows of both families and the
// texts the level grid shows for the flags.
#include "model/ModelFixture.h"

#include "crs3000/Crs3000RomVersions.h"
#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"
#include "programming/framework/forms/TFrmEcrPrgMntGrd.h"
#include "programming/tables/forms/TableWindows.h"
#include "store/streaming/StreamRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace {
class TimeAttendanceForms : public ModelFixture {
protected:
  TimeAttendanceForms() {
    RegisterTableWindows();
    RegisterProgrammingForms();
  }
  ~TimeAttendanceForms() override {
    form.reset();
    source.reset();
    if (driver)
      for (int i = 1; i <= driver->PrgCount(); ++i) driver->Prg(i)->CloseTable();
  }
  // The window of the class over the program of a driver of that ROM, shown and active.
  TFrmEcrPrgMnt* Open(const char* rom, const char* program, const QString& formClass) {
    form.reset(); // a window goes before the source it shows
    source.reset();
    for (const Crs3000RomVersion& version : Crs3000RomVersions::All())
      if (version.RomName == QLatin1String(rom)) driver = tEcr::New(ClassByName(version.ClassName));
    prg = driver->FindPrgByClass(QLatin1String(program));
    source = std::make_unique<TPrgDataSource>(prg->OpenTable());
    form.reset(TFrmEcrPrgMnt::CreateMnt(formClass, nullptr, prg, *source));
    form->show();
    form->activateWindow();
    (void)QTest::qWaitForWindowActive(form.get());
    QApplication::processEvents();
    return form.get();
  }
  TFrmEcrPrgMnt* Options() { return Open("3.02", "tEcrPrgCrs3000TaFls", QStringLiteral("TFrmEcrPrgCrs3000TaFiles")); }
  QLineEdit* Edit(const char* name) { return form->findChild<QLineEdit*>(QLatin1String(name)); }
  // Types the text into the edit and leaves it with Tab.
  void Type(const char* edit, const QString& text) {
    QLineEdit* line = Edit(edit);
    ASSERT_NE(line, nullptr) << edit;
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Tab);
  }
  double Field(const char* name) { return source->Table().FieldByName(QLatin1String(name)).AsFloat(); }
  QStringList Shown() {
    const QStringList texts = prompter.Texts();
    prompter.shown.clear();
    return texts;
  }
  QStringList Boxes(const char* group) {
    QStringList captions;
    for (const QGroupBox* box : form->findChildren<QGroupBox*>())
      if (box->title() == QLatin1String(group))
        for (const QCheckBox* check : box->findChildren<QCheckBox*>()) captions << check->text();
    return captions;
  }

  std::unique_ptr<tEcr> driver;
  tEcrPrg* prg = nullptr;
  std::unique_ptr<TPrgDataSource> source;
  std::unique_ptr<TFrmEcrPrgMnt> form;
};
} // namespace

TEST_F(TimeAttendanceForms, TheOptionsWindowIsTheHeadsMaintenanceWindow) {
  Options();
  EXPECT_EQ(prg->GetMaintFormClass(), "TFrmEcrPrgCrs3000TaFiles");
  // Each edit takes the window's number of characters.
  EXPECT_EQ(Edit("edtOvertimeFactor")->maxLength(), 4);
  EXPECT_EQ(Edit("edtOvertimeStart")->maxLength(), 5);
  EXPECT_EQ(Edit("edtDigits")->maxLength(), 2);
  EXPECT_EQ(Edit("edtTipRpting")->maxLength(), 7);
  EXPECT_EQ(Boxes("Manager Approval Required For:"), (QStringList{"Clock In", "Job Code Change", "Training"}));
}

// One handler for the three edits: the first value out of range is corrected, the next
// one on a later exit.
TEST_F(TimeAttendanceForms, LeavingANumberEditCorrectsTheFirstOfTheThreeOutOfRange) {
  Options();
  source->Edit();
  source->Table().FieldByName(QStringLiteral("Over Time Factor")).SetAsFloat(12); // as received
  Type("edtTipRpting", QStringLiteral("150"));
  EXPECT_EQ(Shown(), QStringList{"Max Value is 9.99"});
  EXPECT_DOUBLE_EQ(Field("Over Time Factor"), 9.99);
  EXPECT_EQ(Edit("edtOvertimeFactor")->text(), "9.99");
  EXPECT_DOUBLE_EQ(Field("Tip Rptng Prcnt Sales"), 150);

  Type("edtOvertimeStart", QStringLiteral("50")); // in range itself
  EXPECT_EQ(Shown(), QStringList{"Max Value is 99.999"});
  EXPECT_DOUBLE_EQ(Field("Tip Rptng Prcnt Sales"), 99.999);
  EXPECT_EQ(Edit("edtTipRpting")->text(), "99.999");

  Type("edtOvertimeStart", QStringLiteral("100"));
  EXPECT_EQ(Shown(), QStringList{"Max Value is 99.99"});
  EXPECT_DOUBLE_EQ(Field("Over Time Start"), 99.99);
}

// A window closed with the cursor in one of the three edits while another value is out of
// range: the edit loses the cursor as the window's parts go, which is no leaving for the
// window to check.
TEST_F(TimeAttendanceForms, AWindowDeletedWithTheCursorInAnEditChecksNothingAsItGoes) {
  Options();
  source->Edit();
  source->Table().FieldByName(QStringLiteral("Over Time Factor")).SetAsFloat(12); // as received
  QLineEdit* line = Edit("edtOvertimeStart");
  line->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([line] { return line->hasFocus(); }));
  line->selectAll();
  QTest::keyClicks(line, QStringLiteral("50"));
  form.reset();
  EXPECT_EQ(Shown(), QStringList{});
  EXPECT_DOUBLE_EQ(Field("Over Time Factor"), 12);
}

// Negative values pass. The digits have no check beyond their two characters: 12 and 99,
// values a register holds, are taken.
TEST_F(TimeAttendanceForms, NegativeValuesPassAndTheDigitsHaveNoCheckBeyondTwoCharacters) {
  Options();
  Type("edtOvertimeFactor", QStringLiteral("-5"));
  Type("edtOvertimeStart", QStringLiteral("-40"));
  Type("edtTipRpting", QStringLiteral("-99"));
  Type("edtDigits", QStringLiteral("10"));
  EXPECT_EQ(Shown(), QStringList{});
  EXPECT_DOUBLE_EQ(Field("Over Time Factor"), -5);
  EXPECT_DOUBLE_EQ(Field("Tip Rptng Prcnt Sales"), -99);
  EXPECT_EQ(source->Table().FieldByName(QStringLiteral("Num Last Digs Key Clk")).AsInteger(), 10);
  for (const int digits : {12, 99}) {
    Type("edtDigits", QString::number(digits));
    EXPECT_EQ(Shown(), QStringList{});
    EXPECT_EQ(source->Table().FieldByName(QStringLiteral("Num Last Digs Key Clk")).AsInteger(), digits);
  }
  Type("edtDigits", QStringLiteral("123"));
  EXPECT_EQ(Edit("edtDigits")->text(), QStringLiteral("12")) << "two characters";
}

// Values typed but never left: OK checks all three, corrects each and stays open; the
// next OK stores the corrected row.
TEST_F(TimeAttendanceForms, OkCorrectsEveryValueOutOfRangeBeforeAnythingIsStored) {
  auto* options = dynamic_cast<TFrmEcrPrgMntCtrl*>(Options());
  ASSERT_NE(options, nullptr);
  for (const auto& [edit, text] : {std::pair{"edtOvertimeFactor", "10"}, {"edtOvertimeStart", "250"}, {"edtTipRpting", "100"}}) {
    Edit(edit)->setText(QLatin1String(text));
    Edit(edit)->setModified(true);
  }
  options->btnOK->click();
  EXPECT_EQ(Shown(), (QStringList{"Max Value is 9.99", "Max Value is 99.99", "Max Value is 99.999"}));
  EXPECT_TRUE(options->isVisible());
  options->btnOK->click();
  EXPECT_EQ(Shown(), QStringList{});
  TTable stored(source->Table().DatabaseName(), source->Table().TableName());
  stored.Open();
  EXPECT_DOUBLE_EQ(stored.FieldByName(QStringLiteral("Over Time Factor")).AsFloat(), 9.99);
  EXPECT_DOUBLE_EQ(stored.FieldByName(QStringLiteral("Over Time Start")).AsFloat(), 99.99);
  EXPECT_DOUBLE_EQ(stored.FieldByName(QStringLiteral("Tip Rptng Prcnt Sales")).AsFloat(), 99.999);
}

TEST_F(TimeAttendanceForms, TheDefaultKeyboardLevelIsLimitedTo5OnlyBefore304) {
  Open("3.02", "tEcrPrgCrs3000AuthLvls", QStringLiteral("TFrmEcrPrgCrs3000AuthLvls"));
  EXPECT_EQ(Edit("edtDfltKbLvl")->maxLength(), 1);
  Type("edtDfltKbLvl", QStringLiteral("7"));
  EXPECT_EQ(Shown(), QStringList{"Max Value is 5"});
  EXPECT_EQ(source->Table().FieldByName(QStringLiteral("DfltKbLvl")).AsInteger(), 5);

  Open("3.04", "tEcrPrgCrs3000AuthLvls304", QStringLiteral("TFrmEcrPrgCrs3000AuthLvls304"));
  Type("edtDfltKbLvl", QStringLiteral("7"));
  EXPECT_EQ(Shown(), QStringList{});
  EXPECT_EQ(source->Table().FieldByName(QStringLiteral("DfltKbLvl")).AsInteger(), 7);
}

TEST_F(TimeAttendanceForms, TheLevelsWindowGroupsItsFlagsAndThe304OneAddsMessageEdit) {
  Open("3.02", "tEcrPrgCrs3000AuthLvls", QStringLiteral("TFrmEcrPrgCrs3000AuthLvls"));
  EXPECT_EQ(form->windowTitle(), "Authority Levels");
  EXPECT_EQ(Boxes("Enable"), (QStringList{"Training", "Operator Interrupt", "Always Open Drawer-A"}));
  EXPECT_EQ(Boxes("Enforce"), (QStringList{"Time Clock Via Employee Card", "Sign On Via Employee Card",
                                          "Clock-In Before Sales Entry", "Guest # Entry For New Checks",
                                          "Seat # Entry"}));
  const QStringList allow = Boxes("Allow");
  ASSERT_EQ(allow.size(), 45);
  EXPECT_EQ(allow.first(), "Clock In/Out Entry Only");
  EXPECT_EQ(allow.last(), "PLU Price Edit Only");
  EXPECT_TRUE(allow.contains("Set Date && Time"));

  Open("3.04", "tEcrPrgCrs3000AuthLvls304", QStringLiteral("TFrmEcrPrgCrs3000AuthLvls304"));
  EXPECT_EQ(Boxes("Allow").size(), 46);
  EXPECT_EQ(Boxes("Allow").last(), "Message Edit");
  auto* messageEdit = form->findChild<QCheckBox*>(QStringLiteral("chkMessageEdit"));
  ASSERT_NE(messageEdit, nullptr);
  messageEdit->click();
  EXPECT_TRUE(source->Table().FieldByName(QStringLiteral("MessageEdit")).AsBoolean());
}

// Each flag shows the texts of its meaning; the two without them show True and False.
TEST_F(TimeAttendanceForms, TheLevelGridShowsTheFlagsByTheirMeaning) {
  auto* grid = dynamic_cast<TFrmEcrPrgMntGrd*>(Open("3.02", "tEcrPrgCrs3000AuthLvls", QStringLiteral("TFrmEcrPrgMntGrd")));
  ASSERT_NE(grid, nullptr);
  source->Table().First();
  source->Edit();
  source->Table().FieldByName(QStringLiteral("X1")).SetAsBoolean(true);
  source->Post();
  QAbstractItemModel* model = grid->DBGrid1->model();
  const auto shown = [model](const char* field) {
    for (int column = 0; column < model->columnCount(); ++column)
      if (model->headerData(column, Qt::Horizontal).toString() == QLatin1String(field))
        return model->data(model->index(0, column)).toString();
    return QStringLiteral("(no column)");
  };
  EXPECT_EQ(shown("X1"), "Allowed");
  EXPECT_EQ(shown("Mgr"), "Disallowed");
  EXPECT_EQ(shown("ClockInManditory"), "Disabled");
  EXPECT_EQ(shown("GuestNoEntry"), "Not Enforced");
  EXPECT_EQ(shown("PModeAll"), "False");
}

// The level grid shows "PModeAll" last, after "PrcEdtOnly" (and the 3.04 "MessageEdit");
// every other field keeps the table's order. Before 3.04 the table keeps "MessageEdit" but
// the register has no such flag: the grid does not show it.
TEST_F(TimeAttendanceForms, TheLevelGridShowsAllOtherPModeEditsLastAndMessageEditOnlyFrom304) {
  const struct {
    const char* rom;
    const char* program;
    QStringList last;
  } cases[] = {{"3.02", "tEcrPrgCrs3000AuthLvls", {"PpClear", "PrcEdtOnly", "PModeAll"}},
               {"4.02", "tEcrPrgCrs3000AuthLvls", {"PpClear", "PrcEdtOnly", "PModeAll"}},
               {"3.04", "tEcrPrgCrs3000AuthLvls304", {"PrcEdtOnly", "MessageEdit", "PModeAll"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rom);
    auto* grid = dynamic_cast<TFrmEcrPrgMntGrd*>(Open(c.rom, c.program, QStringLiteral("TFrmEcrPrgMntGrd")));
    ASSERT_NE(grid, nullptr);
    const QHeaderView* header = grid->DBGrid1->horizontalHeader();
    QStringList shown;
    for (int visual = 0; visual < header->count(); ++visual)
      if (!header->isSectionHidden(header->logicalIndex(visual)))
        shown << grid->DBGrid1->model()->headerData(header->logicalIndex(visual), Qt::Horizontal).toString();
    ASSERT_GE(shown.size(), 4);
    EXPECT_EQ(shown.mid(0, 4), (QStringList{"Number", "Descriptor", "ClockInOutOnly", "ClockInManditory"}));
    EXPECT_EQ(shown.mid(shown.size() - 3), c.last);
    EXPECT_EQ(shown.count(QStringLiteral("MessageEdit")), c.last.contains(QStringLiteral("MessageEdit")) ? 1 : 0);
    EXPECT_EQ(shown.indexOf(QStringLiteral("ForceAuth")), shown.indexOf(QStringLiteral("AuthLvl")) + 1);
  }
}
