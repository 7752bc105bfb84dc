#pragma once
// The grid's navigator: first, prior, next, last, insert, delete, post and cancel on the
// shared cursor, each button with its hint.
#include <QWidget>

class TPrgDataSource;

class TPrgNavigator : public QWidget {
  Q_OBJECT
public:
  TPrgNavigator(TPrgDataSource& source, QWidget* parent);

private:
  void Add(const char* name, const char* text, const char* hint, void (TPrgNavigator::*action)());
  void First();
  void Prior();
  void Next();
  void Last();
  void Insert();
  void Delete();
  void Post();
  void Cancel();

  TPrgDataSource& source_;
};
