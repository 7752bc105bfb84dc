/*
 * Builds the retry group shared by the setup windows. kFields describes the three edits, the
 * constructor makes one row for each entry plus a row for the modem button, and the getters read
 * the edits back. The edits hold their own ranges: CheckRanges and InRanges only ask each edit in
 * turn, and the integer getters turn an empty edit into 0.
 */
#include "app/setup/forms/RetryFields.h"

#include "app/setup/ModemSetup.h"
#include "widgets/TUlvaneEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
struct Field {
  const char* name;
  const char* caption;
  const char* mask;
  const char* unit;
  const char* high;  // the low limit is 0: no negative count of retries or seconds
};
// The rows follow this order, and the constructor takes edits 0, 1 and 2 as initial retries,
// deferred retries and time, so reordering entries here reorders those members too.
constexpr Field kFields[] = {
    {"edtInitRetry", "Initial Retries", "00", "", "99"},
    {"edtDefRetry", "Deferred Retries", "00", "", "99"},
    {"edtTime", "Time between Attempts", "000", "sec", "999"},
};

// Empty text gives 0 without asking the edit, so a cleared field never reaches GetIntValue.
qint32 Value(TUlvaneEdit* edit) { return edit->text().trimmed().isEmpty() ? 0 : edit->GetIntValue(); }
} // namespace

RetryFields::RetryFields(QWidget* parent) : QGroupBox(QStringLiteral("Communications Setup"), parent) {
  setObjectName(QStringLiteral("grpCommSetup"));
  auto* grid = new QGridLayout(this);
  TUlvaneEdit* edits[3];
  for (int row = 0; row < 3; ++row) {
    const Field& field = kFields[row];
    auto* edit = new TUlvaneEdit(this);
    edit->setObjectName(QString::fromLatin1(field.name));
    edit->SetDataType(DTDouble); // as the settings dialogs give it; the masks take no decimals
    edit->SetEditMask(QString::fromLatin1(field.mask));
    edit->SetRangeLow(QStringLiteral("0"));
    edit->SetRangeHigh(QString::fromLatin1(field.high));
    edit->setMaximumWidth(60);
    grid->addWidget(new QLabel(QString::fromLatin1(field.caption), this), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(QString::fromLatin1(field.unit), this), row, 2);
    edits[row] = edit;
  }
  initRetry_ = edits[0];
  defRetry_ = edits[1];
  time_ = edits[2];
  auto* modem = new QPushButton(QStringLiteral("Properties"), this);
  modem->setObjectName(QStringLiteral("btnModemSetup"));
  grid->addWidget(new QLabel(QStringLiteral("Modem Setup"), this), 3, 0);
  // The button spans the value and unit columns of the fourth row.
  grid->addWidget(modem, 3, 1, 1, 2);
  connect(modem, &QPushButton::clicked, this, [] { RunModemSetup(); });
}

void RetryFields::SetValues(qint32 initRetry, qint32 defRetry, qint32 waitTime) {
  initRetry_->SetIntValue(initRetry);
  defRetry_->SetIntValue(defRetry);
  time_->SetIntValue(waitTime);
}

bool RetryFields::CheckRanges() const {
  // Stops at the first edit out of range, so only that one reports; the order is initial retries,
  // deferred retries, time.
  for (TUlvaneEdit* edit : {initRetry_, defRetry_, time_})
    if (!edit->CheckRange()) return false;
  return true;
}

bool RetryFields::InRanges() const {
  // One answer for all three, without telling which edit is out of range.
  return initRetry_->InRange() && defRetry_->InRange() && time_->InRange();
}

qint32 RetryFields::InitRetry() const { return Value(initRetry_); }
qint32 RetryFields::DefRetry() const { return Value(defRetry_); }
qint32 RetryFields::WaitTime() const { return Value(time_); }
// The texts as shown, unlike the getters above: an empty edit gives an empty text, not "0".
QString RetryFields::InitText() const { return initRetry_->text(); }
QString RetryFields::DefText() const { return defRetry_->text(); }
QString RetryFields::TimeText() const { return time_->text(); }
