// The serial-port configuration windows on every ROM version: what the credit card control
// and the scale's details show follows the ROM's row and what the program's record carries,
// and the lists store the register's codes.
#include "model/ModelFixture.h"

#include "crs3000/Crs3000RomVersions.h"
#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/framework/forms/TFrmEcrPrgMnt.h"
#include "programming/tables/forms/TableWindows.h"
#include "store/streaming/StreamRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {
// What the window shows of one ROM: the credit card box, the scale's weight settings,
// the settlement copies (and whether they take a value), print detail at batch, whether the
// credit card port takes a value, and whether the debit card control is there.
struct Shows {
  const char* rom;
  const char* form;
  bool credit, weight, settlement, settlementEnabled, detail, portEnabled, debit;
};
void PrintTo(const Shows& s, std::ostream* os) { *os << s.rom; }

constexpr const char* kForm = "TFrmEcrPrgCrs3000Rs232Config";
constexpr const char* kForm305 = "TFrmEcrPrgCrs3000Rs232Config305";

class Rs232Form : public ModelFixture {
protected:
  Rs232Form() {
    RegisterTableWindows();
    RegisterProgrammingForms();
  }
  ~Rs232Form() override {
    form.reset();
    source.reset();
    if (program) program->CloseTable();
  }
  // The driver of the ROM and its configuration program (nullptr when it has none).
  tEcrPrg* UseRom(const QString& rom) {
    for (const Crs3000RomVersion& version : Crs3000RomVersions::All())
      if (version.RomName == rom) driver = tEcr::New(ClassByName(version.ClassName));
    program = nullptr;
    for (int i = 1; driver && i <= driver->PrgCount(); ++i)
      if (driver->Prg(i)->GetPrgCode() == 29 && driver->Prg(i)->GetPrgCapSet().Has(tEcrPrgCaps::EcrPrgSend))
        program = driver->Prg(i);
    return program;
  }
  TFrmEcrPrgMnt* Show() {
    form.reset();
    source = std::make_unique<TPrgDataSource>(program->OpenTable());
    form.reset(TFrmEcrPrgMnt::CreateMnt(program->GetMaintFormClass(), nullptr, program, *source));
    if (!form) return nullptr;
    form->show();
    form->FormActivate();
    QApplication::processEvents();
    return form.get();
  }
  bool Visible(const char* name) const {
    auto* widget = form->findChild<QWidget*>(QLatin1String(name));
    return widget && widget->isVisibleTo(form.get());
  }
  bool Enabled(const char* name) const {
    auto* widget = form->findChild<QWidget*>(QLatin1String(name));
    return widget && widget->isEnabled();
  }

  std::unique_ptr<tEcr> driver;
  tEcrPrg* program = nullptr;
  std::unique_ptr<TPrgDataSource> source;
  std::unique_ptr<TFrmEcrPrgMnt> form;
};

class Rs232FormRom : public Rs232Form, public ::testing::WithParamInterface<Shows> {};
} // namespace

TEST_P(Rs232FormRom, TheRomAndTheRecordDecideWhatShows) {
  const Shows& s = GetParam();
  ASSERT_NE(UseRom(QLatin1String(s.rom)), nullptr);
  EXPECT_EQ(program->GetMaintFormClass(), QLatin1String(s.form));
  ASSERT_NE(Show(), nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("RS232 Config"));
  EXPECT_EQ(Visible("GroupBox6"), s.credit);
  EXPECT_EQ(Visible("cbxWeight"), s.weight);
  EXPECT_EQ(Visible("Label20"), s.weight);
  EXPECT_EQ(Visible("edtRptDecPosition"), s.weight);
  EXPECT_EQ(Visible("edtStlmntCps"), s.settlement);
  EXPECT_EQ(Enabled("edtStlmntCps"), s.settlementEnabled);
  EXPECT_EQ(Visible("chkPrntDtlAtBatch"), s.detail);
  EXPECT_EQ(Enabled("edtCrdtCrdPort"), s.portEnabled);
  EXPECT_EQ(Visible("DBEdit2"), s.debit);
  EXPECT_TRUE(Visible("cbxType1"));
  EXPECT_TRUE(Visible("cbxScaleEnable"));
}

// The 0.77 to 2.20 ROMs carry the whole 122-byte record but the ROM shows nothing of the
// credit card; 4.02 and 4.03 would show it by their names, but their 116-byte record does
// not carry it; the 3.03 record carries the flags only.
INSTANTIATE_TEST_SUITE_P(
    Roms, Rs232FormRom,
    ::testing::Values(Shows{"0.77 Not Supported", kForm, false, false, false, true, false, true, false},
                      Shows{"0.78 through 1.01 Not Supported", kForm, false, false, false, true, false, true, false},
                      Shows{"2.18 Not Supported", kForm, false, false, false, true, false, true, false},
                      Shows{"2.19 Not Supported", kForm, false, false, false, true, false, true, false},
                      Shows{"2.20 Not Supported", kForm, false, false, false, true, false, true, false},
                      Shows{"2.21 Not Recommended", kForm, false, false, false, false, false, false, false},
                      Shows{"2.22 Not Recommended", kForm, false, false, false, false, false, false, false},
                      Shows{"2.23", kForm, false, true, false, false, false, false, false},
                      Shows{"2.24", kForm, true, true, false, true, false, true, false},
                      Shows{"2.25", kForm, true, true, true, true, false, true, false},
                      Shows{"2.26", kForm, true, true, true, true, false, true, false},
                      Shows{"3.02", kForm, true, true, true, true, true, true, false},
                      Shows{"3.03", kForm, true, true, true, false, true, false, false},
                      Shows{"3.04", kForm305, true, true, true, true, true, true, true},
                      Shows{"3.05", kForm305, true, true, true, true, true, true, true},
                      Shows{"4.02", kForm, false, true, false, false, false, false, false},
                      Shows{"4.03", kForm, false, true, false, false, false, false, false}),
    [](const auto& param) {
      std::string name;
      for (const char c : std::string(param.param.rom))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      return name;
    });

TEST_F(Rs232Form, TheOldestRomHasNoConfiguration) { EXPECT_EQ(UseRom(QStringLiteral("0.61 Not Supported")), nullptr); }

// An edit takes typing up to the window's own limit, and shows a received value wider
// than that whole: the credit card port's 65535 (the register's FF FF) is not cut to 6553.
TEST_F(Rs232Form, AnEditShowsAWiderReceivedValueWhole) {
  ASSERT_NE(UseRom(QStringLiteral("3.02")), nullptr);
  ASSERT_NE(Show(), nullptr);
  source->Table().FieldByName(QStringLiteral("CrdtCrdPort")).SetAsInteger(65535);
  source->Post();
  source->Reloaded();
  auto* port = form->findChild<QLineEdit*>(QStringLiteral("edtCrdtCrdPort"));
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->text(), QStringLiteral("65535"));
  auto* log = form->findChild<QLineEdit*>(QStringLiteral("edtLogPort"));
  EXPECT_EQ(log->maxLength(), 1);
  log->setFocus();
  log->selectAll();
  QTest::keyClicks(log, QStringLiteral("12"));
  EXPECT_EQ(log->text(), QStringLiteral("1"));
}

// The lists store the register's codes whatever their order in the window.
TEST_F(Rs232Form, AChosenTextStoresItsCode) {
  ASSERT_NE(UseRom(QStringLiteral("3.02")), nullptr);
  ASSERT_NE(Show(), nullptr);
  const struct {
    const char* combo;
    const char* text;
    const char* field;
    QVariant code;
  } cases[] = {{"cbxWeight", "Kilograms", "BaseWeight", 1},
               {"cbxRounding", "Up", "Rounding", 2},
               {"cbxRounding", "Standard", "Rounding", 1},
               {"cbxType2", "TM-T80", "printer Type2", 3},
               {"cbxKVMehtod", "Tender", "KVS Method", 2},
               {"cbxScaleAuto", "Automatic Entry", "ScaleAuto", true},
               {"cbxManualEntry", "Disallowed", "ManualEntry", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto* combo = form->findChild<QComboBox*>(QLatin1String(c.combo));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText(QLatin1String(c.text)));
    ASSERT_TRUE(form->AcceptRecord());
    source->Post();
    EXPECT_EQ(source->Table().FieldByName(QLatin1String(c.field)).Value().toString(), c.code.toString());
    source->Edit();
  }
  // A stored code shows its text again.
  source->Table().FieldByName(QStringLiteral("Rounding")).SetAsInteger(0);
  source->Post();
  source->Reloaded();
  EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("cbxRounding"))->currentText(), QStringLiteral("Down"));
}

// A coded list takes typed text by the first option (in the order of the codes) that
// contains it, letter case ignored; a code without a text shows nothing.
TEST_F(Rs232Form, TypedTextChoosesTheFirstOptionContainingItAndAnUnknownCodeShowsNothing) {
  ASSERT_NE(UseRom(QStringLiteral("3.02")), nullptr);
  source = std::make_unique<TPrgDataSource>(program->OpenTable());
  source->Edit();
  source->Table().FieldByName(QStringLiteral("BaseWeight")).SetAsInteger(9);
  source->Post();
  source.reset();
  program->CloseTable();
  ASSERT_NE(Show(), nullptr);
  auto* weight = form->findChild<QComboBox*>(QStringLiteral("cbxWeight"));
  EXPECT_EQ(weight->currentText(), QString()) << "code 9 has no text";
  const struct {
    const char* combo;
    const char* typed;
    const char* field;
    int code;
  } cases[] = {{"cbxWeight", "pounds", "BaseWeight", 0},     {"cbxWeight", " k ", "BaseWeight", 1},
               {"cbxWeight", "P", "BaseWeight", 0},          {"cbxType1", "DP", "Printer Type1", 0},
               {"cbxType1", "t80", "Printer Type1", 3},     {"cbxRounding", "up", "Rounding", 2},
               {"cbxRounding", "d", "Rounding", 0},          {"cbxKVMehtod", "sub", "KVS Method", 1},
               {"cbxKVMehtod", "nothing like it", "KVS Method", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    auto* combo = form->findChild<QComboBox*>(QLatin1String(c.combo));
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isEditable());
    combo->setEditText(QLatin1String(c.typed));
    Q_EMIT combo->lineEdit()->editingFinished();
    EXPECT_EQ(source->Table().FieldByName(QLatin1String(c.field)).AsInteger(), c.code);
  }
  EXPECT_FALSE(form->findChild<QComboBox*>(QStringLiteral("cbxScaleEnable"))->isEditable());
}
