/*
 * Builds the shared state for the function-key window tests and the helpers that read and write a
 * key's row. The constructor registers the windows, adds the Function Keys and PLU programs to the
 * driver, and opens the key table under one data source that every window from Open shares. SetKey
 * writes through that open table. Field reads through a second, freshly opened table, so it sees
 * what was stored rather than the source's current row. WhenModal queues its work on the event
 * loop, so the work runs while a modal dialog's own loop is turning.
 */
#include "FnKeyFormsFixture.h"

#include "platform/engine/TTable.h"
#include "programming/framework/forms/ProgrammingForms.h"
#include "programming/tables/forms/FunctionKeyForms.h"
#include "programming/tables/forms/TFrmFuncKeyEditor.h"
#include "programming/tables/functionkeys/tEcrPrgCrs3000FnctKys.h"
#include "programming/tables/plu/tEcrPrgCrs3000PLU.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>


QByteArray FromHex(const char* hex) {
  QByteArray bytes = QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
  // Pads the bytes to 24: "00 10 01 00 00 25" gives six bytes and then 18 zeros, and "" gives 24
  // zeros.
  bytes.append(QByteArray(24 - bytes.size(), '\0'));
  return bytes;
}

FnKeyFormsFixture::FnKeyFormsFixture() {
  RegisterProgrammingForms();
  RegisterFunctionKeyForms();
  auto keys = tEcrFnct::New<tEcrPrgCrs3000FnctKys>(&driver);
  // A raw pointer is kept before ownership moves into the driver.
  program = keys.get();
  driver.Add(std::move(keys));
  driver.Add(tEcrFnct::New<tEcrPrgCrs3000PLU>(&driver));
  source = std::make_unique<TPrgDataSource>(program->OpenTable());
}

FnKeyFormsFixture::~FnKeyFormsFixture() {
  // Teardown runs in order: the windows go first because they use the source, and the source goes
  // before the tables close.
  forms.clear();
  source.reset();
  program->CloseTable();
  if (tEcrPrg* plu = driver.FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLU"))) plu->CloseTable();
}

void FnKeyFormsFixture::SetKey(int keyNumber, int flag1, const char* paramsHex, int keyType) {
  TTable& table = source->Table();
  // A change still pending in the shared table is posted first, so Locate starts from a browsed
  // row.
  if (table.State() != TDataSetState::Browse) source->Post();
  ASSERT_TRUE(table.Locate({QStringLiteral("KeyNumber")}, {keyNumber}));
  table.Edit();
  table.FieldByName(QStringLiteral("KeyType")).SetAsInteger(keyType);
  table.FieldByName(QStringLiteral("Flag1")).SetAsInteger(flag1);
  table.FieldByName(QStringLiteral("Params")).SetAsBytes(FromHex(paramsHex));
  table.Post();
}

QVariant FnKeyFormsFixture::Field(int keyNumber, const char* field) {
  TTable check(source->Table().DatabaseName(), source->Table().TableName());
  check.Open();
  if (!check.Locate({QStringLiteral("KeyNumber")}, {keyNumber})) return {};
  return check.FieldByName(QLatin1String(field)).Value();
}

QByteArray FnKeyFormsFixture::Params(int keyNumber) { return Field(keyNumber, "Params").toByteArray(); }

TFrmFuncKeyEditor* FnKeyFormsFixture::Open(int pattern, int keyNumber) {
  auto* form = TFrmEcrPrgMnt::CreateMnt(QStringLiteral("TfrmEcrPrgCrs3000FuncKeysPattern%1").arg(pattern), nullptr,
                                        program, *source);
  forms.emplace_back(form);
  auto* editor = dynamic_cast<TFrmFuncKeyEditor*>(form);
  if (!editor) return nullptr;
  // Tag names the key's row, so it is set before show, which is when the editor loads.
  editor->Tag = keyNumber;
  editor->show();
  QApplication::processEvents();
  return editor;
}

void FnKeyFormsFixture::AddPlu(qint64 code, const QString& descriptor) {
  TTable& table = driver.FindPrgByClass(QStringLiteral("tEcrPrgCrs3000PLU"))->OpenTable();
  // Each added PLU takes the next memory number: with two rows present, the new one gets 3.
  const int place = table.RecordCount() + 1;
  table.Append();
  table.FieldByName(QStringLiteral("Memory Number")).SetAsInteger(place);
  table.FieldByName(QStringLiteral("PluCode")).SetAsInteger(int(code));
  table.FieldByName(QStringLiteral("Descriptor")).SetAsString(descriptor);
  table.Post();
}

void WhenModal(const std::function<void(QWidget*)>& work) {
  // A zero-delay timer fires once control is back in an event loop, which is the modal's loop when
  // the caller opens one next. If no modal window is active, the work gets nullptr.
  QTimer::singleShot(0, [work] {
    auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    work(form);
    // The dialog is rejected if the work left it open, so its loop returns and the test can go on.
    if (form && form->isVisible()) form->reject();
  });
}
