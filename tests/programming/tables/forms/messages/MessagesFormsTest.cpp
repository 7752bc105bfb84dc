// The windows of the messages' tables: the system descriptors' one edit following the entry
// chosen in its list, the length each edit takes, and the listings of the three lists.
#include "model/ModelFixture.h"

#include "platform/engine/TTable.h"
#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/framework/forms/TFieldBinder.h"
#include "programming/framework/forms/TFrmEcrPrgMntCtrl.h"
#include "programming/framework/listings/PrgListingSpec.h"
#include "programming/framework/listings/PrgListings.h"
#include "programming/tables/forms/messages/MessagesForms.h"
#include "programming/tables/forms/messages/TfrmEcrPrgCrs3000SysDesc.h"
#include "store/streaming/StreamRegistry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// The tests stand in the fixture's namespace, where its name hides the windows' namespace of
// the same name.
namespace {
class MessagesForms : public ModelFixture {
protected:
  MessagesForms() {
    RegisterMessagesForms();
    RegisterProgrammingForms();
  }
  ~MessagesForms() override {
    form.reset();
    source.reset();
    if (program) program->CloseTable();
  }
  // The program's maintenance window over its table, shown and active.
  TFrmEcrPrgMnt* Open(const char* cls) {
    form.reset();
    source.reset();
    if (program) program->CloseTable();
    program.reset(dynamic_cast<tEcrPrg*>(tEcrFnct::CreateByClass(ClassByName(QLatin1String(cls)), nullptr).release()));
    source = std::make_unique<TPrgDataSource>(program->OpenTable());
    form.reset(TFrmEcrPrgMnt::CreateMnt(program->GetMaintFormClass(), nullptr, program.get(), *source));
    if (!form) return nullptr;
    form->show();
    form->activateWindow();
    form->FormActivate();
    return form.get();
  }
  QVariant Stored(const char* field) {
    TTable check(source->Table().DatabaseName(), source->Table().TableName());
    check.Open();
    return check.FieldByName(QLatin1String(field)).Value();
  }
  void SetStored(const char* field, const QString& value) {
    TTable& table = source->Table();
    table.Edit();
    table.FieldByName(QLatin1String(field)).SetAsString(value);
    table.Post();
    source->Reloaded();
  }
  static void TypeOver(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  void Ok() { form->findChild<QPushButton*>(QStringLiteral("btnOK"))->click(); }

  std::unique_ptr<tEcrPrg> program;
  std::unique_ptr<TPrgDataSource> source;
  std::unique_ptr<TFrmEcrPrgMnt> form;
};

// The window opens on entry 1 with the edit bound to "Descriptor01"; choosing entry 10 binds
// it to "Descriptor10", and what is typed there and confirmed is stored in that field alone.
TEST_F(MessagesForms, TheSystemDescriptorEditFollowsTheChosenEntry) {
  auto* sys = dynamic_cast<TfrmEcrPrgCrs3000SysDesc*>(Open("tEcrPrgCrs3000SysDesc"));
  ASSERT_NE(sys, nullptr);
  SetStored("Descriptor10", QStringLiteral("TENTH"));
  QListWidget* list = sys->lbxSysDescriptor;
  ASSERT_EQ(list->count(), 60);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("System Descriptor  1"));
  EXPECT_EQ(list->item(9)->text(), QStringLiteral("System Descriptor 10"));
  EXPECT_EQ(list->item(59)->text(), QStringLiteral("System Descriptor 60"));
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(sys->Binder().ControlOf(QStringLiteral("Descriptor01")), sys->edtDescriptor);
  EXPECT_EQ(sys->edtDescriptor->text(), QStringLiteral("00000000"));

  list->setCurrentRow(9);
  EXPECT_EQ(sys->Binder().ControlOf(QStringLiteral("Descriptor10")), sys->edtDescriptor);
  EXPECT_EQ(sys->Binder().ControlOf(QStringLiteral("Descriptor01")), nullptr);
  EXPECT_EQ(sys->edtDescriptor->text(), QStringLiteral("TENTH"));
  TypeOver(sys->edtDescriptor, QStringLiteral("SALES"));
  Ok();
  EXPECT_EQ(Stored("Descriptor10").toString(), QStringLiteral("SALES"));
  EXPECT_EQ(Stored("Descriptor01").toString(), QStringLiteral("00000000"));
}

// Text typed for one entry is kept when another entry is chosen before leaving the edit: it
// goes to the first entry's field, and the second shows its own.
TEST_F(MessagesForms, ChoosingAnotherEntryKeepsWhatWasTyped) {
  auto* sys = dynamic_cast<TfrmEcrPrgCrs3000SysDesc*>(Open("tEcrPrgCrs3000SysDesc"));
  ASSERT_NE(sys, nullptr);
  TypeOver(sys->edtDescriptor, QStringLiteral("FIRST"));
  sys->lbxSysDescriptor->setCurrentRow(4);
  EXPECT_EQ(sys->edtDescriptor->text(), QStringLiteral("00000000"));
  TypeOver(sys->edtDescriptor, QStringLiteral("FIFTH"));
  Ok();
  EXPECT_EQ(Stored("Descriptor01").toString(), QStringLiteral("FIRST"));
  EXPECT_EQ(Stored("Descriptor05").toString(), QStringLiteral("FIFTH"));
  EXPECT_EQ(Stored("Descriptor02").toString(), QStringLiteral("00000000"));
}

// No text longer than its field can be typed: logo lines 24, tax descriptors 8, month
// names 3, agreement lines 40, system descriptors 8; and OK stores what the edit holds.
TEST_F(MessagesForms, EachEditTakesNoMoreThanItsFieldHolds) {
  struct Case {
    const char* cls;
    const char* edit;
    const char* field;
    int most;
  };
  const Case cases[] = {
      {"tEcrPrgCrs3000LogoMsgs", "edtPreambleLogo1", "Preamble Logo 1", 24},
      {"tEcrPrgCrs3000LogoMsgs", "edtPostambleLogo4", "Postamble Logo 4", 24},
      {"tEcrPrgCrs3000TaxDesc", "edtTaxDescriptor4", "Tax 4", 8},
      {"tEcrPrgCrs3000MnthDesc", "edtMonthDescriptor12", "Month 12", 3},
      {"tEcrPrgCrs3000AgrmntMsg", "edtAcceptanceLine1", "Accept Line 1", 40},
      {"tEcrPrgCrs3000AgrmntMsg", "edtCreditLine10", "Credit Line 10", 40},
      {"tEcrPrgCrs3000AgrmntMsg", "edtBottomLine", "Bottom Line", 40},
      {"tEcrPrgCrs3000SysDesc", "edtDescriptor", "Descriptor01", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    TFrmEcrPrgMnt* window = Open(c.cls);
    ASSERT_NE(window, nullptr);
    auto* edit = window->findChild<QLineEdit*>(QLatin1String(c.edit));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(window->Binder().ControlOf(QLatin1String(c.field)), edit);
    TypeOver(edit, QString(c.most + 5, u'W'));
    EXPECT_EQ(edit->text(), QString(c.most, u'W'));
    Ok();
    EXPECT_EQ(Stored(c.field).toString(), QString(c.most, u'W'));
  }
}

// The agreement window shows the sixteen lines and nothing of the four byte fields.
TEST_F(MessagesForms, TheAgreementWindowShowsTheSixteenLinesOnly) {
  TFrmEcrPrgMnt* window = Open("tEcrPrgCrs3000AgrmntMsg");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Client()->findChildren<QLineEdit*>().size(), 16);
  for (const char* bytes : {"Message 1", "Message 2A", "Message 2B", "Message 3"})
    EXPECT_EQ(window->Binder().ControlOf(QLatin1String(bytes)), nullptr) << bytes;
}

// Each list prints through the listing its program names, over fields its table has.
TEST_F(MessagesForms, EachListNamesAListingOfItsFields) {
  struct Case {
    const char* cls;
    const char* title;
  };
  const Case cases[] = {{"tEcrPrgCrs3000RptDesc", ""},
                        {"tEcrPrgCrs3000ErrMsg", "Error Messages"},
                        {"tEcrPrgCrs3000AprvlMsg", "Approval Message"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    ASSERT_NE(Open(c.cls), nullptr);
    const PrgListingSpec* spec = PrgListingSpecOf(program->GetPrintFormClass());
    ASSERT_NE(spec, nullptr);
    EXPECT_STREQ(spec->title, c.title);
    QStringList fields;
    for (const PrgListingField& field : PrgListingFields(*spec)) {
      fields << field.field;
      EXPECT_NE(source->Table().FindField(field.field), nullptr) << field.field.toStdString();
    }
    EXPECT_EQ(fields, QStringList({"Number", "Descriptor"}));
  }
}
} // namespace
