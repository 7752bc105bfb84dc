#pragma once
// Edits that stand for one of several like fields of the current row at a time, chosen by
// a click in a list beside them ("Table Number 12" edits "Uc1Macro12"). Until a field is
// chosen they are bound to none and cannot be typed into. What the user typed goes to the
// field the edit stood for when it was typed: a new choice first stores it, as leaving an
// edit and accepting the record do. An edit takes typing up to its limit and shows a
// stored value whole, however wide (EditTypingLimit), and an edit of whole numbers takes no
// decimal separator; an edit not typed into stores nothing.
#include <QList>
#include <QObject>
#include <QStringList>

class QLineEdit;
class TPrgDataSource;

class TReboundEdits : public QObject {
  Q_OBJECT
public:
  explicit TReboundEdits(TPrgDataSource& source, QObject* parent = nullptr);

  // decimals: EditTypingLimit's, 0 for an edit that stands for whole numbers only.
  void Add(QLineEdit* edit, int maxLength, int decimals);
  // The edits, in the order added, now stand for these fields.
  void BindTo(const QStringList& fields);
  const QStringList& Fields() const { return fields_; }
  // Shows the row's values of the fields.
  void Load();
  // Stores what was typed into the fields; a text a field cannot take is said, and false.
  bool Store();

private:
  TPrgDataSource& source_;
  QList<QLineEdit*> edits_;
  QStringList fields_;
};
