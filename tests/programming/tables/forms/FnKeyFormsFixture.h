#pragma once
// What the function-key window tests share: the model's quiet environment, the windows
// registered, a driver holding the Function Keys program (its 300 rows open under one
// data source) and a small PLU table, and helpers that open a key's editor and set or
// read the key's row.
#include "model/ModelFixture.h"

#include "programming/framework/TPrgDataSource.h"
#include "programming/framework/forms/TFrmEcrPrgMnt.h"

#include <QByteArray>
#include <QVariant>
#include <functional>
#include <memory>

class TFrmFuncKeyEditor;
class tEcrPrgCrs3000FnctKys;

class FnKeyFormsFixture : public ModelFixture {
protected:
  FnKeyFormsFixture();
  ~FnKeyFormsFixture() override;

  // The key's row: type, flag byte and parameter bytes (24, from hex).
  void SetKey(int keyNumber, int flag1, const char* paramsHex, int keyType = 0);
  QVariant Field(int keyNumber, const char* field);
  QByteArray Params(int keyNumber);
  // A new window of the pattern's editor over the key's row, shown (so it has loaded).
  TFrmFuncKeyEditor* Open(int pattern, int keyNumber);
  // Adds a PLU of that code to the driver's PLU table.
  void AddPlu(qint64 code, const QString& descriptor);

  tTestDriver driver;
  tEcrPrgCrs3000FnctKys* program = nullptr;
  std::unique_ptr<TPrgDataSource> source;
  std::vector<std::unique_ptr<TFrmEcrPrgMnt>> forms;
};

// 24 parameter bytes: the hex bytes, then zeros.
QByteArray FromHex(const char* hex);
// Runs the work once the next modal window shows (nullptr when none does), then closes it.
void WhenModal(const std::function<void(QWidget*)>& work);
