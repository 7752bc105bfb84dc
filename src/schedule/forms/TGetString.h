#pragma once
// "Edit": the small dialog that asks for a text ("Enter new caption:"), with one edit box,
// OK and Cancel. Whenever it becomes active the input focus goes to the edit box. The
// calendar window makes one when it is shown and frees it when it closes.
#include <QDialog>

class QLabel;
class QLineEdit;

class TGetString : public QDialog {
  Q_OBJECT
public:
  explicit TGetString(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* Edit1;

  QString Text() const;
  void SetText(const QString& text);

protected:
  bool event(QEvent* e) override;
};
