#pragma once
// The function-key catalogue as the windows use it: one TFunctionKey for each named key,
// in catalogue order, each opened by Key000Maintain. The window that lists the keys
// hands over the function-key table, its data source and the Function Keys program
// before a key is opened; the catalogue owns none of them.
#include <QList>
#include <QObject>

class QWidget;
class TFunctionKey;
class TPrgDataSource;
class TTable;
class tEcrPrg;

class TdmEcrPrgCrs3000FnctKys : public QObject {
  Q_OBJECT
public:
  explicit TdmEcrPrgCrs3000FnctKys(QObject* owner = nullptr);

  TTable* tblToUse = nullptr;
  TPrgDataSource* dtsToUse = nullptr;
  tEcrPrg* OwnerPrg = nullptr;
  // The window the editors stand over.
  QWidget* Window = nullptr;

  // The keys in catalogue order.
  const QList<TFunctionKey*>& Keys() const { return keys_; }
  // The keys in the order of their titles.
  QList<TFunctionKey*> KeysByTitle() const;

  // Opens the editor of the key's pattern over its row, modal, with the key's title as
  // caption; a pattern without an editor shows "Unsupported Pattern".
  void Key000Maintain(TFunctionKey& sender);

private:
  QList<TFunctionKey*> keys_;
};
